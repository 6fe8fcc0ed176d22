#pragma once
// The key a runner picks up, flown on the HUD from where the key stood on the course to the key
// icon it lights, which pops when it lands: the pick-up's way of saying where the key went.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Image;

class FlyingKey : public Behaviour {
 public:
  /// The flying picture; hidden between flights.
  Image* key = nullptr;
  /// The HUD's key icons, lit in order.
  std::vector<Image*> icons;
  /// [Units: s of game time]
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kLandPopSeconds = 0.25f;

  /// Flies to the icon of the last key counted, from `world` as the main camera sees it.
  void Fly(const Vector3& world);

 private:
  Routine Flight(Vector2 from, Image* target);
  RoutineHandle flight_;
};
