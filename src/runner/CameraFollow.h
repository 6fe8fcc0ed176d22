#pragma once
// The level camera: eases from a start pose to a follow pose when the run starts, following the
// runner's sideways offset. Only its local frame is driven; its parent travels with the runner.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class CameraFollow : public Behaviour {
 public:
  /// The scene's following camera; tests false once it is destroyed.
  static Ref<CameraFollow> Instance;

  /// What the camera follows sideways: the runner's body.
  Transform* target = nullptr;
  /// Position smoothing rate [Units: 1/s].
  float smoothSpeed = 0.125f;
  /// Rotation smoothing rate [Units: 1/s].
  float startSmoothSpeed = 0.125f;
  Vector3 camStartPos;
  /// [Units: degrees]
  Vector3 camStartRot;
  Vector3 camFollowPos;
  /// [Units: degrees]
  Vector3 camFollowRot;
  /// Aim for the start pose (true) or the follow pose.
  bool isStartPos = true;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};
