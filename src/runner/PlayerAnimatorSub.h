#pragma once
// On a runner skin: the car ending's clip calls DriveCar when the runner is seated, which hands
// the skin over to the car, settles it onto the seat and sends the car off.
#include "platform/core/Engine.h"

class PlayerAnimatorSub : public Behaviour {
 public:
  /// Time the skin takes to settle from where the clip left it onto the seat [Units: s].
  static constexpr float kSettleTime = 0.3f;

  /// The car; its child 0 carries the seated skin at its origin, facing its +z, and its
  /// Animator has the trigger "Action".
  Transform* transform_Car = nullptr;

  /// Listens for the clip event "DriveCar" on this skin's Animator.
  void Awake() override;
  void DriveCar();

 private:
  Routine SettleOnSeat();
};
