// The step clock turns frames of any length into the same steps: as many in a second at every
// display rate, never more than its cap in one frame, and nothing for a stall.
#include "platform/app/StepClock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/FramePacing.h"

namespace {
struct Rate {
  int fps;
  float jitter;
};

class StepClockRates : public ::testing::TestWithParam<Rate> {};

TEST_P(StepClockRates, TenSecondsOfFramesAreSixHundredStepsDrawnInOrder) {
  const Rate rate = GetParam();
  FramePacing pacing(rate.fps, rate.jitter, 7);
  StepClock clock;
  double shown = 0.0, time = 0.0, lastDrawn = -1.0;
  int steps = 0;
  while (time + 1e-9 < 10.0) {
    const double frame = std::min(pacing.Next(), 10.0 - time);
    time += frame;
    const StepClock::Plan plan = clock.Advance(frame, 0.0);
    ASSERT_FALSE(plan.stalled);
    ASSERT_LE(plan.steps, StepClock::kMaxStepsPerFrame);
    ASSERT_GE(plan.alpha, 0.0f);
    ASSERT_LT(plan.alpha, 1.0f);
    steps += plan.steps;
    // What is drawn lags the frame's time by one step, and never goes back.
    const double drawn = (steps - 1 + plan.alpha) * StepClock::kStepSeconds;
    EXPECT_NEAR(drawn, time - StepClock::kStepSeconds, 1e-6);
    EXPECT_GE(drawn, lastDrawn);
    lastDrawn = drawn;
    shown += frame;
  }
  EXPECT_EQ(steps, 600) << rate.fps << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Displays, StepClockRates,
                         ::testing::Values(Rate{30, 0.0f}, Rate{60, 0.0f}, Rate{90, 0.0f}, Rate{120, 0.0f}, Rate{144, 0.0f},
                                           Rate{60, 0.5f}),
                         [](const auto& info) {
                           return std::to_string(info.param.fps) + (info.param.jitter > 0.0f ? "HzJittered" : "Hz");
                         });

TEST(StepClock, ASlowFrameRunsAtMostTheCapAndTheGameSlowsDown) {
  StepClock clock;
  const StepClock::Plan plan = clock.Advance(0.5, 0.0);
  EXPECT_EQ(plan.steps, StepClock::kMaxStepsPerFrame);
  EXPECT_FALSE(plan.stalled);
  // The time past the cap is gone: the next normal frame runs one step, not a catch-up.
  EXPECT_EQ(clock.Advance(StepClock::kStepSeconds, 0.0).steps, 1);
}

TEST(StepClock, AStallIsDroppedAndReported) {
  StepClock clock;
  ASSERT_EQ(clock.Advance(StepClock::kStepSeconds, 0.0).steps, 1);
  // Five seconds stood still, then a frame's worth of the game's own work.
  const StepClock::Plan plan = clock.Advance(5.0 + StepClock::kStepSeconds, 5.0);
  EXPECT_TRUE(plan.stalled);
  EXPECT_EQ(plan.steps, 1);
  // A long frame of the game's own (a level being built) is slow, not a stall.
  const StepClock::Plan busy = clock.Advance(3.0, 0.01);
  EXPECT_FALSE(busy.stalled);
  EXPECT_EQ(busy.steps, StepClock::kMaxStepsPerFrame);
}

TEST(StepClock, StepsOfAFrameEndInTurnBeforeItsTime) {
  StepClock clock;
  const StepClock::Plan plan = clock.Advance(2.5 * StepClock::kStepSeconds, 0.0);
  ASSERT_EQ(plan.steps, 2);
  EXPECT_NEAR(clock.StepEndBeforeFrame(plan, 1), 0.5 * StepClock::kStepSeconds, 1e-9);
  EXPECT_NEAR(clock.StepEndBeforeFrame(plan, 0), 1.5 * StepClock::kStepSeconds, 1e-9);
}
}  // namespace
