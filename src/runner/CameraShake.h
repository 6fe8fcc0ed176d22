#pragma once
// A short shake of the level camera for hits and the blast. It shifts the camera's view, never
// its transform, so the camera-follow easing does not carry the shake on; with reduced motion
// (MotionComfort) the view stays still. Runs on real time:
// it shakes as long in slow motion as at full speed.
#include "platform/core/Engine.h"

class Camera;

class CameraShake : public Behaviour {
 public:
  /// The camera whose view shakes.
  Camera* view = nullptr;

  /// Shakes by up to `amplitude` [Units: m] dying away over `seconds` [Limit: > 0]; a stronger
  /// shake replaces a weaker one in progress, a weaker one leaves it.
  void Shake(float amplitude, float seconds);
  /// The shift the shake gives the view now [Units: m].
  float strength() const;

  void LateUpdate() override;

 private:
  float amplitude_ = 0.0f;
  float length_ = 0.0f;
  float left_ = 0.0f;
  float phase_ = 0.0f;
};
