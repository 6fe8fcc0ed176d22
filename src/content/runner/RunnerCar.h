#pragma once
// The getaway car: an open-top car whose child 0 ("Chassis") carries the body, windscreen and
// wheels and takes the seated runner along. Its Animator waits in "Idle" until the trigger
// "Action" drives it off along its forward axis with the wheels turning.
#include "platform/core/Engine.h"

class PartBuilder;

class RunnerCar {
 public:
  /// Distance the car covers when driving off [Units: m].
  static constexpr float kDriveDistance = 60.0f;

  /// The car under `parent` at its origin; the seat is at the origin, facing +z.
  static Transform* Build(Transform* parent, PartBuilder& parts);
};
