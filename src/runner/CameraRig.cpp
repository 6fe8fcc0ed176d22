/*
 * Smooths the rig's local z towards the body, then subtracts an eased pull-back while a look back
 * lasts.
 */
#include "runner/CameraRig.h"

#include <algorithm>

#include "platform/core/Time.h"

float CameraRig::Needed() const {
  const Transform* t = transform();
  const float along = t->parent() ? t->parent()->InverseTransformPoint(Vector3(0.0f, 0.0f, lookAtZ_)).z : lookAtZ_;
  // Behind the bottom of the view, with a metre to spare.
  return follow_ - viewBehind - along + 1.0f;
}

void CameraRig::LookBack(float worldZ) {
  const float kept = lookAtZ_;
  lookAtZ_ = worldZ;
  if (Needed() <= 0.0f) {
    // Restoring the old point leaves a look back in progress undisturbed.
    lookAtZ_ = kept;
    return;
  }
  holdLeft_ = lookBackHold;
}

void CameraRig::LateUpdate() {
  if (!body) return;
  const float target = body->localPosition().z;
  follow_ = Mathf::Lerp(follow_, target, catchUp * Time::deltaTime);
  follow_ = Mathf::Clamp(follow_, target - maxLag, target + maxLag);

  holdLeft_ -= Time::deltaTime;
  const float pull = holdLeft_ > 0.0f ? Mathf::Clamp(Needed(), 0.0f, maxLookBack) : 0.0f;
  lookBack_ = Mathf::Lerp(lookBack_, pull, lookBackSpeed * Time::deltaTime);

  Transform* t = transform();
  Vector3 p = t->localPosition();
  p.z = follow_ - lookBack_;
  t->SetLocalPosition(p);
}
