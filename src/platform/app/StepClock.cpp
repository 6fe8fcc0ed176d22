#include "platform/app/StepClock.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times of exactly 1/N s add up to whole steps despite rounding.
constexpr double kSlack = 1e-9;
}  // namespace

StepClock::Plan StepClock::Advance(double elapsed, double idle) {
  Plan plan;
  if (!(elapsed >= 0.0)) elapsed = 0.0;
  if (idle >= kStallSeconds) {
    // The stall itself is dropped; only the frame's own work before it counts.
    plan.stalled = true;
    elapsed = std::max(0.0, elapsed - idle);
  }
  pending_ += elapsed;
  const int due = static_cast<int>(std::floor((pending_ + kSlack) / kStepSeconds));
  plan.steps = std::min(due, kMaxStepsPerFrame);
  pending_ = due > kMaxStepsPerFrame ? 0.0 : std::max(0.0, pending_ - plan.steps * kStepSeconds);
  plan.alpha = static_cast<float>(std::clamp(pending_ / kStepSeconds, 0.0, 1.0));
  return plan;
}

double StepClock::StepEndBeforeFrame(const Plan& plan, int index) const {
  return pending_ + static_cast<double>(plan.steps - 1 - index) * kStepSeconds;
}
