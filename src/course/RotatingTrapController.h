#pragma once
// A bar or door that turns continuously about one local axis, every physics step, and knocks
// out chasers and knocks back the runner that enter its trigger volume.
#include "course/RotationAxis.h"
#include "platform/core/Behaviour.h"
#include "shared/CapturableRotatingTrap.h"

class RotatingTrapController : public Behaviour, public CapturableRotatingTrap {
 public:
  /// [Units: degrees/s]; negative turns the other way; 0 stands still but still hits.
  float rotationSpeed = 0.0f;
  RotationAxis rotationAxis = RotationAxis::Z;

  float GetRotationSpeed() const override { return rotationSpeed; }
  void SetRotationSpeed(float value) { rotationSpeed = value; }

  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};
