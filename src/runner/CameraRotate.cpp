/*
 * Debug-style key controls: Space steps the main camera through stored poses and B toggles a
 * steady turn of this object about the up axis.
 */
#include "runner/CameraRotate.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void CameraRotate::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) SwitchCamera();
  if (Input::GetKeyDown(KeyCode::B)) EnableCameraRotate();
  if (m_CameraRotateEnable) transform()->Rotate(Vector3::up(), rotateSpeed * Time::deltaTime);
}

void CameraRotate::SwitchCamera() {
  if (cameraStateArray.empty()) return;
  int count = static_cast<int>(cameraStateArray.size());
  // The stored index may equal the count, and the remainder wraps it: with three poses, 3 becomes
  // 0.
  int i = m_CameraIndex % count;
  m_CameraIndex = i;
  if (Camera* cam = Camera::main()) {
    const Transform* pose = cameraStateArray[static_cast<size_t>(i)];
    cam->transform()->SetLocalPosition(pose->localPosition());
    cam->transform()->SetLocalRotation(pose->localRotation());
  }
  m_CameraIndex = i + 1;
}

void CameraRotate::EnableCameraRotate() { m_CameraRotateEnable = !m_CameraRotateEnable; }
