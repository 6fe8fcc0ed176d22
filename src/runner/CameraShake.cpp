#include "runner/CameraShake.h"

#include <cmath>

#include "framework/MotionComfort.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
// Two unrelated frequencies, so the view wanders rather than swings on one line [Units: rad/s].
constexpr float kSideRate = 53.0f;
constexpr float kUpRate = 71.0f;
}  // namespace

void CameraShake::Shake(float amplitude, float seconds) {
  // Compares with the faded strength, not the starting one: a 0.4 shake half over counts as 0.1,
  // so a 0.18 one replaces it.
  if (seconds <= 0.0f || amplitude < strength()) return;
  amplitude_ = amplitude;
  length_ = seconds;
  left_ = seconds;
}

float CameraShake::strength() const {
  // Returns before the division while length_ is still 0.
  if (left_ <= 0.0f) return 0.0f;
  const float fade = left_ / length_;
  return amplitude_ * fade * fade;
}

void CameraShake::LateUpdate() {
  if (!view) return;
  left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime);
  phase_ += Time::unscaledDeltaTime;
  // Reduced motion keeps the view still; the shake still runs out, so turning it off mid-way
  // brings back no stale shake.
  const float s = MotionComfort::Reduced() ? 0.0f : strength();
  view->viewOffset = s > 0.0f ? Vector3(s * std::sin(kSideRate * phase_), s * std::sin(kUpRate * phase_ + 1.3f), 0.0f) : Vector3::zero();
}
