#pragma once
// The seven trap kinds, each under a root that stands on the course surface at its origin and
// faces +z (the running direction); level assembly places the roots. Hit zones are triggers on
// the ignore-ray-cast layer shaped like the parts that are drawn.
//   Rotator      a red bar, 5.6 m, sweeping round a centre post at knee height (turns about y);
//   RotatorH     a low orange cross of two bars round a centre post (turns about y);
//   Door1        one blue door leaf, 3 m, revolving round a hinge post at the root (turns about y);
//   Door2        two green door leaves from a centre post, a revolving door (turns about y);
//   Gyotin       a steel blade across the whole course dropping from a frame and rising again;
//   GyotinDouble two half-width blades side by side, partners: one drops while the other rises;
//   WreckingBall an iron ball on a chain swinging across the course from a tall frame.
#include "shared/TrapType.h"

class GameObject;
class PartBuilder;
class Transform;

class TrapPrefabs {
 public:
  /// Turning speed until level assembly sets its own [Units: degrees/s].
  static constexpr float kDefaultTurnSpeed = 60.0f;

  /// Builds a trap of that kind under `parent`. Call inside a PrefabScope or a scene build.
  static GameObject* Build(TrapType kind, Transform* parent, PartBuilder& parts);

  static GameObject* Rotator(Transform* parent, PartBuilder& parts);
  static GameObject* RotatorH(Transform* parent, PartBuilder& parts);
  static GameObject* Door1(Transform* parent, PartBuilder& parts);
  static GameObject* Door2(Transform* parent, PartBuilder& parts);
  static GameObject* Gyotin(Transform* parent, PartBuilder& parts);
  static GameObject* GyotinDouble(Transform* parent, PartBuilder& parts);
  static GameObject* WreckingBall(Transform* parent, PartBuilder& parts);
};
