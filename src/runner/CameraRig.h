#pragma once
// What the level camera hangs from: it travels with the runner's root and, along the course,
// with the runner's body too, so that a knock-back that throws the body metres back (and the
// slow drift forward after it) never drops the runner out of the view. The camera itself only
// eases sideways and between its poses inside this frame.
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

  void LateUpdate() override;
};
