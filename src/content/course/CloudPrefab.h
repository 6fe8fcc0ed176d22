#pragma once
// A bank of three low-poly clouds (white puffs) drifting slowly to and fro above the course's
// side, each on its own looping Animator.
class CloudController;
class PartBuilder;
class Transform;

class CloudPrefab {
 public:
  /// Call inside a PrefabScope or a scene build.
  static CloudController* Build(Transform* parent, PartBuilder& parts);
};
