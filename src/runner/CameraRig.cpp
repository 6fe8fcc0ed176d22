#include "runner/CameraRig.h"

#include <algorithm>

#include "framework/MotionComfort.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
// A pull that is not allowed is tried again this much shorter [Units: m].
constexpr float kPullStep = 0.25f;
// The runner's feet and head from its body, and the road ahead the view must keep [Units: m].
constexpr float kFeet = -0.4f;
constexpr float kHead = 1.2f;
constexpr float kRoadAhead = 6.0f;
// A chaser as seen by the view: balls stacked up its height, on the large side, since chasers
// differ in size [Units: m].
constexpr float kChaserRadius = 0.6f;
constexpr float kChaserBalls[] = {0.4f, 0.9f, 1.4f, 1.9f};

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float length2 = Vector3::Dot(ab, ab);
  const float t = length2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2) : 0.0f;
  return Vector3::Distance(p, a + ab * t);
}
}  // namespace

float CameraRig::Needed() const {
  const Transform* t = transform();
  const float along = t->parent() ? t->parent()->InverseTransformPoint(Vector3(0.0f, 0.0f, lookAtZ_)).z : lookAtZ_;
  // Behind the bottom of the view, with a metre to spare.
  return follow_ - viewBehind - along + 1.0f;
}

// Reduced motion eases the same pull over twice the time: as far, half as fast.
float CameraRig::Ease() const { return MotionComfort::Reduced() ? 2.0f * lookBackEase : lookBackEase; }

void CameraRig::LookBack(float worldZ) {
  const float kept = lookAtZ_;
  lookAtZ_ = worldZ;
  if (Needed() <= 0.0f) {
    lookAtZ_ = kept;
    return;
  }
  holdLeft_ = Ease() + lookBackHold;
}

Vector3 CameraRig::Ahead() const {
  const Transform* t = transform();
  return t->parent() ? t->parent()->TransformDirection(Vector3(0.0f, 0.0f, 1.0f)) : Vector3(0.0f, 0.0f, 1.0f);
}

float CameraRig::Shift(float pull) const { return transform()->localPosition().z - (follow_ - pull); }

bool CameraRig::RunnerLowEnough(float pull) const {
  // The camera moved back is the runner moved forward, as the view sees it.
  const Vector3 head = body->position() + Vector3(0.0f, kHead, 0.0f) + Ahead() * Shift(pull);
  return view->WorldToViewportPoint(head).y <= runnerHighest;
}

std::vector<bool> CameraRig::Blockers(float pull) const {
  const Vector3 ahead = Ahead();
  const Vector3 eye = view->transform()->position() - ahead * Shift(pull);
  const Vector3 runner = body->position();
  const Vector3 sights[] = {runner + Vector3(0.0f, 0.5f * (kFeet + kHead), 0.0f), runner + ahead * kRoadAhead + Vector3(0.0f, kFeet, 0.0f)};
  std::vector<bool> blockers(chasers.size(), false);
  for (size_t i = 0; i < chasers.size(); ++i) {
    const Transform* chaser = chasers[i].get();
    if (!chaser || !chaser->gameObject()->activeInHierarchy()) continue;
    for (const Vector3& sight : sights) {
      for (float up : kChaserBalls) {
        if (DistanceToSegment(chaser->position() + Vector3(0.0f, up, 0.0f), eye, sight) < kChaserRadius) blockers[i] = true;
      }
    }
  }
  return blockers;
}

float CameraRig::Allowed(float wanted) const {
  if (wanted <= 0.0f || !view) return wanted;
  // A chaser already in front of the runner without the pull is not the pull's doing.
  const std::vector<bool> before = Blockers(0.0f);
  for (float pull = wanted; pull > 0.0f; pull -= kPullStep) {
    if (!RunnerLowEnough(pull)) continue;
    const std::vector<bool> now = Blockers(pull);
    bool added = false;
    for (size_t i = 0; i < now.size(); ++i) added = added || (now[i] && !before[i]);
    if (!added) return pull;
  }
  return 0.0f;
}

void CameraRig::LateUpdate() {
  if (!body) return;
  const float target = body->localPosition().z;
  follow_ = Mathf::Lerp(follow_, target, catchUp * Time::deltaTime);
  follow_ = Mathf::Clamp(follow_, target - maxLag, target + maxLag);

  // Out over lookBackEase, held while the runner runs on, then back over lookBackEase.
  holdLeft_ -= Time::deltaTime;
  const bool out = holdLeft_ > 0.0f;
  ease_ = Mathf::Clamp01(ease_ + (out ? Time::deltaTime : -Time::deltaTime) / Ease());
  // The reach, not the eased pull, is what the view limits: a pull held short by a chaser still
  // eases out and back.
  if (!out && ease_ <= 0.0f) reach_ = 0.0f;
  reach_ = Allowed(out ? Mathf::Clamp(Needed(), 0.0f, maxLookBack) : reach_);
  lookBack_ = reach_ * Mathf::SmoothStep(0.0f, 1.0f, ease_);

  Transform* t = transform();
  Vector3 p = t->localPosition();
  p.z = follow_ - lookBack_;
  t->SetLocalPosition(p);
}
