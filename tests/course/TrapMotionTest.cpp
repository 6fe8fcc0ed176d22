// How the moving traps move: guillotine blades alone and as partners, and the wrecking ball's
// swing, on the real prefabs.
#include <gtest/gtest.h>

#include <vector>

#include "CourseRig.h"
#include "content/course/TrapPrefabs.h"
#include "course/MovingTrapController.h"
#include "course/WreckingBallController.h"
#include "platform/anim/Animator.h"
#include "platform/render/LineRenderer.h"

namespace {
// Height within the trap, the same space as movingPartFinalPos, so it does not depend on where the
// trap stands.
float BladeY(const MovingTrapController& trap) { return trap.movingPart->transform()->localPosition().y; }
}  // namespace

TEST(TrapMotionTest, AMovingTrapThatDoesNotMoveStaysUpAndRecordsNoUpPosition) {
  CourseRig rig;
  MovingTrapController* trap = nullptr;
  {
    PrefabScope scope;
    trap = TrapPrefabs::Gyotin(nullptr, rig.parts)->GetComponent<MovingTrapController>();
    trap->isMove = false;
  }
  const Vector3 up = trap->movingPart->transform()->localPosition();
  rig.Seconds(3.0f);
  EXPECT_EQ(trap->movingPart->transform()->localPosition(), up);
  // The start position is still at its zero default, which shows that a trap with isMove off does
  // not record one even after three seconds.
  EXPECT_EQ(trap->movingPartStartPos, Vector3::zero());
}

TEST(TrapMotionTest, ALoneBladeDropsAndRisesWithoutPauseAndItsRopeFollows) {
  CourseRig rig;
  MovingTrapController* trap = nullptr;
  {
    PrefabScope scope;
    trap = TrapPrefabs::Gyotin(nullptr, rig.parts)->GetComponent<MovingTrapController>();
  }
  // Read before the first frame, while the blade still hangs at the top.
  const float up = trap->movingPart->transform()->localPosition().y;
  const float down = trap->movingPartFinalPos.y;
  const float stroke = trap->animationTime;
  // Lets the trap start its motion; elapsed counts from the end of this frame.
  rig.Frames(1);
  // Samples in the middle of the first four strokes: down, up, down, up.
  const float expected[] = {-1.0f, 1.0f, -1.0f, 1.0f};
  float elapsed = 0.0f;
  for (int s = 0; s < 4; ++s) {
    const float middle = (static_cast<float>(s) + 0.5f) * stroke;
    // Stops one frame short of the middle, so the single frame measured below is the one that
    // reaches or crosses it.
    while (elapsed + CourseRig::kFrame < middle) {
      rig.Frames(1);
      elapsed += CourseRig::kFrame;
    }
    const float before = BladeY(*trap);
    rig.Frames(1);
    elapsed += CourseRig::kFrame;
    // The movement times the expected sign is positive only if the blade went the right way: a
    // fall of -0.2 times -1 gives 0.2. A blade that stands still gives 0 and fails.
    EXPECT_GT((BladeY(*trap) - before) * expected[s], 0.0f) << "stroke " << s;
    // At mid-stroke the blade should be halfway between its ends, give or take a tenth of the
    // travel. A pause at either end would delay the later strokes and push them out of this band.
    EXPECT_NEAR(BladeY(*trap), (up + down) * 0.5f, 0.1f * (up - down)) << "stroke " << s;
    // Compared exactly in the same frame, so the rope's end must be set after the blade has moved;
    // a rope one frame behind would fail.
    EXPECT_EQ(trap->lineRenderer->GetPosition(1), trap->movingPart->transform()->localPosition()) << "stroke " << s;
  }
}

TEST(TrapMotionTest, PartnerBladesAlternateOneFallingWhileTheOtherRises) {
  CourseRig rig;
  GameObject* trap = nullptr;
  {
    PrefabScope scope;
    trap = TrapPrefabs::GyotinDouble(nullptr, rig.parts);
  }
  auto* a = trap->transform()->Find("Left")->gameObject()->GetComponent<MovingTrapController>();
  auto* b = a->sideTrap;
  ASSERT_TRUE(b);
  // The link has to run both ways, since the test reaches the second blade through the first one's
  // sideTrap.
  ASSERT_EQ(b->sideTrap, a);
  const float stroke = a->animationTime;
  rig.Frames(1);
  // Six strokes, of which the first and a little more are skipped below.
  const int frames = static_cast<int>(6.0f * stroke / CourseRig::kFrame);
  int opposite = 0, moving = 0, both = 0;
  for (int i = 0; i < frames; ++i) {
    const float ay = BladeY(*a), by = BladeY(*b);
    rig.Frames(1);
    const float da = BladeY(*a) - ay, db = BladeY(*b) - by;
    // From the end of the first stroke on, both are always on their way, in opposite directions;
    // the frames at the turns (where a blade restarts from an end) are left out.
    if (static_cast<float>(i) * CourseRig::kFrame < stroke + 0.05f || std::fabs(da) > 0.5f || std::fabs(db) > 0.5f) continue;
    // Counts the frames that are judged; the other two counters must end up equal to it.
    ++both;
    // Opposite movements have different signs, so their product is negative; if either blade
    // pauses it is 0 and the frame is not counted.
    if (da * db < 0.0f) ++opposite;
    // Tells the two failures apart: with a pause this count falls short too, while with blades
    // moving the same way just the opposite count does.
    if (da != 0.0f && db != 0.0f) ++moving;
  }
  // Without this, a run in which every frame was skipped would pass the two checks below with 0
  // equal to 0.
  EXPECT_GT(both, frames / 2);
  EXPECT_EQ(opposite, both);
  EXPECT_EQ(moving, both);
}

TEST(TrapMotionTest, TheWreckingBallSwingsFromThePhaseAndAtTheSpeedAssemblySet) {
  struct Case {
    bool assembled;
    float start, speed;
  };
  // The first case calls no setters and so pins the prefab's own values, phase 0 and speed 1.5.
  // The second must override both.
  for (Case c : {Case{false, 0.0f, 1.5f}, Case{true, 0.35f, 2.0f}}) {
    CourseRig rig;
    WreckingBallController* ball = nullptr;
    {
      PrefabScope scope;
      ball = TrapPrefabs::WreckingBall(nullptr, rig.parts)->GetComponent<WreckingBallController>();
      // Set before the first frame, as the phase is where the swing starts and not something to
      // change along the way.
      if (c.assembled) {
        ball->SetanimStartValue(c.start);
        ball->Setanimationspeed(c.speed);
      }
    }
    rig.Frames(1);
    auto* animator = ball->GetComponent<Animator>();
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Action"));
    EXPECT_FLOAT_EQ(animator->speed, c.speed);
    // The share of the swing covered in one frame, as normalizedTime counts a full pass of the
    // state as 1.
    const float step = CourseRig::kFrame * c.speed / info.length;
    // The tolerance of one step accepts anything from the start phase itself to two steps past it,
    // so it does not matter whether the first frame already advances the animation. The small
    // extra absorbs rounding.
    EXPECT_NEAR(info.normalizedTime, c.start + step, step + 1e-4f) << c.start;
  }
}
