// Curve evaluation: the three interpolations and the wrap modes outside the keys.
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"

namespace {
// Takes the curve by value and returns the changed copy, so several cases can start from the same
// ramp.
AnimationCurve Wrapped(AnimationCurve c, WrapMode pre, WrapMode post) {
  c.preWrapMode = pre;
  c.postWrapMode = post;
  return c;
}

// The first key holds its value 1 until the second key, at time 1, takes over with 5.
AnimationCurve StepCurve() {
  return AnimationCurve({Keyframe{0.0f, 1.0f, 0.0f, 0.0f, KeyInterpolation::Constant}, Keyframe{1.0f, 5.0f}});
}
}  // namespace

TEST(AnimationCurve, EvaluatesInterpolationsAndWrapModes) {
  const AnimationCurve ramp = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // Keyframe fields are time, value, in-tangent, out-tangent and interpolation. On the later
  // linear segment, time 2 is half-way from 4 to 0, giving 2. With the in-tangent -2, h11(0.5) =
  // -0.125 gives 0.25. For the looped range 1 to 3, time 4.5 is 3.5 past the start, which leaves
  // 1.5 after one length of 2, so the curve is read at 2.5 and gives 1.5.
  const Case cases[] = {
      {"linear inside", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f), 0.5f, 2.5f},
      {"linear on a later segment", AnimationCurve({Keyframe{0, 0, 0, 0, KeyInterpolation::Linear},
                                                    Keyframe{1, 4, 0, 0, KeyInterpolation::Linear}, Keyframe{3, 0}}),
       2.0f, 2.0f},
      {"constant holds up to the next key", StepCurve(), 0.99f, 1.0f},
      {"constant takes the next key at its time", StepCurve(), 1.0f, 5.0f},
      // Hermite basis with flat ends: h01(0.25) = 0.15625.
      {"smooth with flat tangents", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
      {"smooth with slope tangents is a line", AnimationCurve({Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 1}}), 0.3f, 0.3f},
      // Out-tangent 2 between two zero keys: h10(0.5) * 2 = 0.25.
      {"smooth reads the out-tangent", AnimationCurve({Keyframe{0, 0, 0, 2}, Keyframe{1, 0, 0, 0}}), 0.5f, 0.25f},
      {"smooth reads the next key's in-tangent", AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 0, -2, 0}}), 0.5f,
       0.25f},
      {"clamp before the first key", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 0.0f, 2.0f},
      {"clamp after the last key", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 5.0f, 6.0f},
      {"once clamps", Wrapped(ramp, WrapMode::Once, WrapMode::Once), 1.5f, 1.0f},
      {"loop after", Wrapped(ramp, WrapMode::ClampForever, WrapMode::Loop), 2.25f, 0.25f},
      {"loop before", Wrapped(ramp, WrapMode::Loop, WrapMode::ClampForever), -0.25f, 0.75f},
      {"loop on a range not starting at 0", Wrapped(AnimationCurve::Linear(1, 0, 3, 2), WrapMode::Loop, WrapMode::Loop),
       4.5f, 1.5f},
      {"ping-pong on the way back", Wrapped(ramp, WrapMode::PingPong, WrapMode::PingPong), 1.25f, 0.75f},
      {"ping-pong on the way forward again", Wrapped(ramp, WrapMode::PingPong, WrapMode::PingPong), 2.25f, 0.25f},
      {"no keys", AnimationCurve(), 1.0f, 0.0f},
      {"one key", AnimationCurve({Keyframe{0.5f, 3.0f}}), 7.0f, 3.0f},
  };
  // The tolerance allows for rounding in the Hermite terms and in wrapping the time.
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  // The keys are given in reverse; the constructor has to sort them, because evaluation looks for
  // the two neighbours of a time.
  AnimationCurve c({Keyframe{2, 20, 0, 0, KeyInterpolation::Linear}, Keyframe{0, 0, 0, 0, KeyInterpolation::Linear}});
  // AddKey returns the index where the key landed: time 1 goes between 0 and 2.
  EXPECT_EQ(c.AddKey(Keyframe{1, 10, 0, 0, KeyInterpolation::Linear}), 1);
  // The end is the latest time, 2, not the time of the key that was passed last.
  EXPECT_FLOAT_EQ(c.endTime(), 2.0f);
  EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(1.5f), 15.0f, 1e-5f);
}
