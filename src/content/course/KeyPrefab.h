#pragma once
// The level's key: a golden key standing on its bit at about a runner's chest height, turning slowly
// and bobbing so it catches the eye from the camera. The root carries the KeyCollect, a
// trigger sphere and a kinematic body; child 0 is the model; the gold sparks of the pick-up
// ("Burst") sit beside it and outlive the model.
class KeyCollect;
class PartBuilder;
class Transform;

class KeyPrefab {
 public:
  /// Reach of the pick-up around the key's position [Units: m].
  static constexpr float kReach = 0.9f;
  /// Call inside a PrefabScope or a scene build. Starts inactive, as level assembly wants it.
  static KeyCollect* Build(Transform* parent, PartBuilder& parts);
};
