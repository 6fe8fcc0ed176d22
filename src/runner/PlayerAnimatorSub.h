#pragma once
// On a runner skin: the car ending's clip calls DriveCar when the runner is seated, which hands
// the skin over to the car and sends the car off.
#include "platform/core/Engine.h"

class PlayerAnimatorSub : public Behaviour {
 public:
  /// The car; its child 0 carries the seated skin and its Animator has the trigger "Action".
  Transform* transform_Car = nullptr;

  /// Listens for the clip event "DriveCar" on this skin's Animator.
  void Awake() override;
  void DriveCar();
};
