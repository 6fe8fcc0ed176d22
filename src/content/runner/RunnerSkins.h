#pragma once
// The eight runner skins: characters of rigid parts (hips, torso, head, arms and legs on joints)
// with hats, hair and backpacks, and the controller they share: "Idle" (default), "Run", and
// the triggers "Dead", "Jump" and "Car". The car clip calls "DriveCar" once the runner sits.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class AnimatorController;
class PartBuilder;

class RunnerSkins {
 public:
  static constexpr int kCount = 8;
  /// Seconds into the car clip at which the runner sits in the car and it drives off.
  static constexpr float kDriveCarTime = 2.0f;

  enum class Hat { None, Cap, ChefHat, Crown, Headband, PirateHat, Antenna, Beanie };
  enum class Hair { None, Short, Mohawk, Long };
  /// What sets a skin apart, for the model and for its drawn portrait.
  struct Look {
    const char* name;
    Color skin, shirt, pants, shoes, hair, hat, eyes;
    Hat hatKind;
    Hair hairKind;
    bool backpack;
  };
  /// The look of skin `index` [Range: 0..kCount-1].
  static const Look& LookOf(int index);

  static std::shared_ptr<const AnimatorController> Controller();
  /// Skin `index` [Range: 0..kCount-1] under `parent`, feet at its origin, facing +z, with its
  /// Animator playing `controller`.
  static GameObject* Build(int index, Transform* parent, PartBuilder& parts, std::shared_ptr<const AnimatorController> controller);
};
