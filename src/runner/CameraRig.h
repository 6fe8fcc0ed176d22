#pragma once
// What the level camera hangs from: it travels with the runner's root and, along the course,
// with the runner's body too, so that a knock-back that throws the body metres back (and the
// slow drift forward after it) never drops the runner out of the view. For a moment it can also
// pull back to show something that happened behind the runner, a chaser knocked out there. The
// camera itself only eases sideways and between its poses inside this frame.
#include "platform/core/Engine.h"

class CameraRig : public Behaviour {
 public:
  /// The runner's body; the rig follows its local z.
  Transform* body = nullptr;
  /// How fast the rig closes on the body along the course [Units: 1/s] [Limit: > 0].
  float catchUp = 6.0f;
  /// The most the rig may trail or lead the body along the course; past it the rig is pulled
  /// along at once [Units: m] [Limit: >= 0].
  float maxLag = 1.0f;
  /// How far behind the rig the bottom of the running camera's view meets the course [Units: m].
  float viewBehind = 3.5f;
  /// The furthest a look back pulls the camera, and how long it lasts [Units: m, s].
  float maxLookBack = 12.0f;
  float lookBackHold = 1.0f;
  /// How fast the camera pulls back and returns [Units: 1/s] [Limit: > 0].
  float lookBackSpeed = 10.0f;

  /// For a moment, pulls the camera back as far as needed (up to maxLookBack) to keep the course
  /// at `worldZ` in view while the runner runs on from it; a point ahead of the view's bottom
  /// edge changes nothing.
  void LookBack(float worldZ);
  /// How far the camera is pulled back now [Units: m].
  float lookBack() const { return lookBack_; }

  void LateUpdate() override;

 private:
  float follow_ = 0.0f;
  float lookBack_ = 0.0f;
  float lookAtZ_ = 0.0f;
  float holdLeft_ = 0.0f;

  /// How far back the camera must be pulled to show lookAtZ_ now [Units: m].
  float Needed() const;
};
