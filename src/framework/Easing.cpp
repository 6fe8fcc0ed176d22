#include "framework/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace {
// The "In" form of each family; "Out" and "InOut" are built from it by reflection, which is how
// Penner's Out and InOut equations relate to his In equations. His InOut forms of Back and
// Elastic use a wider overshoot (1.525 times) and period (1.5 times), hence `inOut`.
float In(EaseType family, float t, bool inOut) {
  switch (family) {
    case EaseType::EaseInQuad: return t * t;
    case EaseType::EaseInCubic: return t * t * t;
    case EaseType::EaseInQuart: return t * t * t * t;
    case EaseType::EaseInQuint: return t * t * t * t * t;
    case EaseType::EaseInSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case EaseType::EaseInExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case EaseType::EaseInCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case EaseType::EaseInBack: {
      const float overshoot = inOut ? 1.70158f * 1.525f : 1.70158f;
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    }
    case EaseType::EaseInElastic: {
      // Amplitude 1 and a period of 0.3 of the time, Penner's defaults.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      const float period = inOut ? 0.45f : 0.3f;
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t - 1.0f - period * 0.25f) * (2.0f * Mathf::PI / period));
    }
    case EaseType::EaseInBounce: {
      // Four parabolic hops of falling height, mirrored into the In form.
      float u = 1.0f - t;
      constexpr float kN = 7.5625f, kD = 2.75f;
      float out;
      if (u < 1.0f / kD) {
        out = kN * u * u;
      } else if (u < 2.0f / kD) {
        u -= 1.5f / kD;
        out = kN * u * u + 0.75f;
      } else if (u < 2.5f / kD) {
        u -= 2.25f / kD;
        out = kN * u * u + 0.9375f;
      } else {
        u -= 2.625f / kD;
        out = kN * u * u + 0.984375f;
      }
      return 1.0f - out;
    }
    default: return t;
  }
}
}  // namespace

float Easing::Ease(EaseType type, float t) {
  t = Mathf::Clamp01(t);
  if (type == EaseType::Linear) return t;
  // Families come in threes: In, Out, InOut.
  const int offset = static_cast<int>(type) - static_cast<int>(EaseType::EaseInQuad);
  const auto family = static_cast<EaseType>(static_cast<int>(EaseType::EaseInQuad) + offset / 3 * 3);
  switch (offset % 3) {
    case 0: return In(family, t, false);
    case 1: return 1.0f - In(family, 1.0f - t, false);
    default: return t < 0.5f ? In(family, 2.0f * t, true) * 0.5f : 1.0f - In(family, 2.0f - 2.0f * t, true) * 0.5f;
  }
}
