#pragma once
// Swings its object to and fro about the vertical axis, as a turntable showing a preview model
// from a little to each side while its face stays towards the camera.
#include "platform/core/Behaviour.h"

class StageTurntable final : public Behaviour {
 public:
  /// The yaw the swing is centred on [Units: degrees].
  float centreYaw = 0.0f;
  /// Half the swing [Units: degrees].
  float swingDegrees = 30.0f;
  /// One swing there and back [Units: s of unscaled time] [Limit: > 0].
  float periodSeconds = 6.0f;

  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
