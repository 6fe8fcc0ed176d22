#pragma once
// A preview tool: Space moves the main camera to the next stored pose, B toggles a slow spin of
// this object about its own up axis.
#include <vector>

#include "platform/core/Engine.h"

class CameraRotate : public Behaviour {
 public:
  /// [Units: degrees/s]
  float rotateSpeed = 10.0f;
  /// Stored camera poses: their local position and rotation are copied.
  std::vector<Transform*> cameraStateArray;
  /// The next pose to use.
  int m_CameraIndex = 0;
  bool m_CameraRotateEnable = false;

  void Update() override;
  void SwitchCamera();
  void EnableCameraRotate();
};
