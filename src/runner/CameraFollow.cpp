/*
 * Eases the camera's local pose towards one of two stored poses in each fixed step.
 */
#include "runner/CameraFollow.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

Ref<CameraFollow> CameraFollow::Instance;

void CameraFollow::Awake() {
  if (Instance) {
    Log::Error("CameraFollow multiple instance");
    return;
  }
  Instance = this;
}

void CameraFollow::Start() {
  // Begins 5 units above and 15 degrees of yaw away from the start pose, so FixedUpdate has a
  // distance to ease over.
  transform()->SetLocalPosition(Vector3(camStartPos.x, camStartPos.y + 5.0f, camStartPos.z));
  transform()->SetLocalRotation(Quaternion::Euler(camStartRot.x, camStartRot.y + 15.0f, camStartRot.z));
}

void CameraFollow::FixedUpdate() {
  const Vector3& p = isStartPos ? camStartPos : camFollowPos;
  const Vector3& r = isStartPos ? camStartRot : camFollowRot;
  // Without a target the camera aims at its own x and does not drift sideways.
  float targetX = target ? target->localPosition().x : transform()->localPosition().x;
  Vector3 aim(targetX, p.y, p.z);
  Transform* t = transform();
  t->SetLocalPosition(Vector3::Lerp(t->localPosition(), aim, Mathf::Clamp01(smoothSpeed * Time::deltaTime)));
  t->SetLocalRotation(Quaternion::Slerp(t->localRotation(), Quaternion::Euler(r), startSmoothSpeed * Time::deltaTime));
}
