/*
 * Works out frame lengths, drawing random numbers only for jitter.
 */
#include "platform/app/FramePacing.h"

#include "platform/app/StepClock.h"

FramePacing::FramePacing(int fps, float jitter, uint32_t seed) : jitter_(jitter), random_(seed) {
  if (fps > 0) interval_ = 1.0 / fps;
  else if (jitter > 0.0f) interval_ = StepClock::kStepSeconds;
}

double FramePacing::Next() {
  if (!paced() || jitter_ <= 0.0f) return interval_;
  std::uniform_real_distribution<double> spread(-jitter_, jitter_);
  // At 50 fps, jitter 0.1 gives 0.018 to 0.022 s.
  return interval_ * (1.0 + spread(random_));
}
