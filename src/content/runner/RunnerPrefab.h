#pragma once
// The runner prefab. Under the runner root (Player):
//   child 0 "Player": the body, tagged "Player", with a trigger capsule on a kinematic body; it
//     holds the eight skins (feet 0.5 below the root), the hit burst and nothing else;
//   child 1 "CameraRig": travels with the root, and along the course with the body (CameraRig);
//     it holds the level camera (CameraFollow, tagged "MainCamera") with its menu and follow
//     poses.
// Beside the root, under the same parent: the route curve and the getaway car. The car's seat
// must stand where the runner lands after its car drive (the finish line's place + the leap
// length ahead, at the course's height); the builder of the level places it.
class BezierRoute;
class CameraFollow;
class CameraRig;
class Player;
class Transform;

struct RunnerPrefab {
  Player* player = nullptr;
  CameraFollow* camera = nullptr;
  CameraRig* cameraRig = nullptr;
  BezierRoute* route = nullptr;
  Transform* car = nullptr;
};

/// Builds the runner under `parent` (nullptr: the scene root) with the root at the origin. Call
/// it inside a PrefabScope or a scene build, so every part wakes with its fields set.
RunnerPrefab BuildRunner(Transform* parent);
