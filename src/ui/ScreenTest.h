#pragma once
// Switches the watched objects off while their position is off the screen (seen through the
// main camera) and on again when it comes back; the edges count as on the screen.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Transform;

class ScreenTest : public Behaviour {
 public:
  /// Logged on the first frame [Units: px, z = the main camera's world z].
  Vector3 screenCenter, screenHeight, screenWidth;
  std::vector<Transform*> transforms;

  void Start() override;
  void Update() override;
};
