// The tween curves against Penner's equations in their usual written-out form.
#include <gtest/gtest.h>

#include "framework/Easing.h"

namespace {
// Checks the easing function against precomputed values and against the rules shared by its
// curves. The first test samples chosen points of single curves, and the second walks the whole
// enum for the end points and the clamping of time. Both call one stateless-looking entry point
// with a curve and a time, and allow a small tolerance where floats are computed.
constexpr float kTolerance = 1e-5f;
}

TEST(Easing, EachCurveAtAPointOfItsShape) {
  struct Case {
    EaseType type;
    float t;
    // EaseInOutCubic at 0.25 is 4 × 0.25³ = 0.0625, and at 0.75 it is 1 − 0.0625 = 0.9375. Back
    // and elastic values may leave the range 0 to 1, so results must not be clamped.
    float expected;
  };
  // One or two points per family, chosen where a wrong sign, power, overshoot or period shows.
  const Case cases[] = {
      {EaseType::Linear, 0.25f, 0.25f},
      {EaseType::EaseInCubic, 0.5f, 0.125f},
      {EaseType::EaseOutCubic, 0.5f, 0.875f},
      {EaseType::EaseInOutCubic, 0.25f, 0.0625f},
      {EaseType::EaseInOutCubic, 0.75f, 0.9375f},
      {EaseType::EaseInQuad, 0.5f, 0.25f},
      {EaseType::EaseOutQuad, 0.5f, 0.75f},
      {EaseType::EaseInOutQuart, 0.6f, 0.7952f},
      {EaseType::EaseOutQuint, 0.5f, 0.96875f},
      {EaseType::EaseInOutSine, 0.3f, 0.206107f},
      {EaseType::EaseInOutExpo, 0.4f, 0.125f},
      {EaseType::EaseInOutCirc, 0.7f, 0.9f},
      {EaseType::EaseOutBack, 0.5f, 1.087697f},
      {EaseType::EaseInOutBack, 0.25f, -0.099682f},
      {EaseType::EaseInOutBack, 0.8f, 1.092556f},
      {EaseType::EaseOutElastic, 0.05f, 0.646447f},
      {EaseType::EaseOutElastic, 0.2f, 1.125f},
      {EaseType::EaseInElastic, 0.9f, -0.25f},
      {EaseType::EaseInOutElastic, 0.25f, 0.011969f},
      {EaseType::EaseInOutElastic, 0.6f, 1.117462f},
      {EaseType::EaseOutBounce, 0.5f, 0.765625f},
      {EaseType::EaseInBounce, 0.3f, 0.069375f},
      {EaseType::EaseInOutBounce, 0.7f, 0.955f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Ease(c.type, c.t), c.expected, kTolerance) << "curve " << static_cast<int>(c.type) << " at " << c.t;
  }
}

TEST(Easing, EveryCurveRunsFromStartToEndAndClampsTimeOutsideTheTween) {
  // Relies on EaseInOutBounce being the last enumerator and on values without gaps from 0; a curve
  // added after it would go untested.
  for (int i = 0; i <= static_cast<int>(EaseType::EaseInOutBounce); ++i) {
    const auto type = static_cast<EaseType>(i);
    EXPECT_NEAR(Easing::Ease(type, 0.0f), 0.0f, kTolerance) << "curve " << i;
    EXPECT_NEAR(Easing::Ease(type, 1.0f), 1.0f, kTolerance) << "curve " << i;
    // Exact equality holds because clamped time gives the same input, so −0.5 is computed as 0.
    EXPECT_EQ(Easing::Ease(type, -0.5f), Easing::Ease(type, 0.0f)) << "curve " << i;
    EXPECT_EQ(Easing::Ease(type, 1.5f), Easing::Ease(type, 1.0f)) << "curve " << i;
  }
}
