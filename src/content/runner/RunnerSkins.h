#pragma once
// The eight runner skins: characters of rigid parts (hips, torso, head, arms and legs on joints)
// with hats, hair and backpacks, and the controller they share: "Idle" (default), "Run", and
// the triggers "Dead", "Jump" and "Car". The car clip calls "DriveCar" once the runner sits.
#include <memory>

#include "platform/core/Engine.h"

class AnimatorController;
class PartBuilder;

class RunnerSkins {
 public:
  static constexpr int kCount = 8;
  /// Seconds into the car clip at which the runner sits in the car and it drives off.
  static constexpr float kDriveCarTime = 2.0f;

  static std::shared_ptr<const AnimatorController> Controller();
  /// Skin `index` [Range: 0..kCount-1] under `parent`, feet at its origin, facing +z, with its
  /// Animator playing `controller`.
  static GameObject* Build(int index, Transform* parent, PartBuilder& parts, std::shared_ptr<const AnimatorController> controller);
};
