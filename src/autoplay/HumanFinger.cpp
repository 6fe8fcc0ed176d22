#include "autoplay/HumanFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace {
// A change of aim smaller than this is the same aim held [Units: m].
constexpr float kNewAim = 0.3f;

// About normal, mean 0 and spread 1: the sum of three uniform draws.
float Spread() { return (Random::value() + Random::value() + Random::value() - 1.5f) * 2.0f; }
}  // namespace

void HumanFinger::Reset(float x) {
  seen_.clear();
  aim_ = meant_ = finger_ = x;
  late_ = 0.0f;
  overshootUntil_ = -1.0;
  glancedAt_ = -1.0;
}

void HumanFinger::Decide(double now, float seen) {
  meant_ = seen;
  aim_ = std::clamp(seen + aimSpread * Spread(), minX, maxX);
  if (Random::value() < overshootShare) {
    overshootAim_ = std::clamp(aim_ + (aim_ - finger_) * overshoot, minX, maxX);
    overshootUntil_ = now + overshootTime;
  }
  late_ = Random::value() < lateShare ? Random::Range(0.0f, lateMost) : 0.0f;
}

float HumanFinger::Follow(double now, float wanted, float dt) {
  if (glancedAt_ < 0.0 || now - glancedAt_ >= glance) {
    seen_.push_back({now, wanted});
    glancedAt_ = now;
  }
  // What the eyes saw a reaction ago (and a late aim's extra) is what the hand acts on now.
  const double reached = now - reactionTime - late_;
  bool any = false;
  float seen = meant_;
  while (!seen_.empty() && seen_.front().at <= reached) {
    seen = seen_.front().wanted;
    any = true;
    seen_.pop_front();
  }
  if (any && std::fabs(seen - meant_) > kNewAim) Decide(now, seen);
  const float target = now < overshootUntil_ ? overshootAim_ : aim_;
  const float step = fingerSpeed * dt;
  finger_ += std::clamp(target - finger_, -step, step);
  return finger_;
}
