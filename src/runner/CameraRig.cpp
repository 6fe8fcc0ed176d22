#include "runner/CameraRig.h"

#include "platform/core/Time.h"

void CameraRig::LateUpdate() {
  if (!body) return;
  Transform* t = transform();
  Vector3 p = t->localPosition();
  const float target = body->localPosition().z;
  p.z = Mathf::Lerp(p.z, target, catchUp * Time::deltaTime);
  p.z = Mathf::Clamp(p.z, target - maxLag, target + maxLag);
  t->SetLocalPosition(p);
}
