#include "autoplay/TrapForecast.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318531f;
}

float TrapForecast::Slide(float now, bool rising, float low, float high, float speed, float dt) {
  const float span = high - low;
  if (span <= 0.0f || speed <= 0.0f) return now;
  // Unfold the to-and-fro into one line of length 2 * span, walk along it, fold it back.
  float along = std::clamp(now - low, 0.0f, span);
  if (!rising) along = 2.0f * span - along;
  along = std::fmod(along + speed * dt, 2.0f * span);
  return low + (along <= span ? along : 2.0f * span - along);
}

float TrapForecast::Swing(float now, bool increasing, float amplitude, float period, float dt) {
  if (amplitude <= 0.0f || period <= 0.0f) return now;
  // angle = -amplitude * cos(phase): the phase runs 0..pi on the way up, pi..2pi on the way down.
  float phase = std::acos(std::clamp(-now / amplitude, -1.0f, 1.0f));
  if (!increasing) phase = kTwoPi - phase;
  return -amplitude * std::cos(phase + kTwoPi * dt / period);
}
