// Finger steering and lean of the runner's body, and the runner standing still before its run.
#include <gtest/gtest.h>

#include "RunnerRig.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

namespace {
// Drives the runner by pointer, key and stick, one frame at a time, and checks where its body ends
// up and how it leans. The root carries the forward run, while the body below it holds the
// sideways offset and the lean in its local position and rotation. Steering works only once SetRun
// has been called, so the tests that steer call it before any input. SignedYaw turns the yaw into
// the shortest signed turn, so 350 degrees reads as -10 and a left lean can't pass for a right
// one; the rig's BodyYaw gives the size alone.
float SignedYaw(const Transform* t) { return Mathf::DeltaAngle(0.0f, t->localEulerAngles().y); }
}  // namespace

TEST(PlayerSteeringTest, BeforeTheRunDragsDoNothingAndTheRunnerStandsStill) {
  RunnerRig rig;
  Vector3 start = rig.runner->transform()->position();
  rig.Press(500.0f);
  // 200 px would be about 2.5 m of steering, enough to reach the lane's edge, and 30 held frames
  // would cover most of it, so a live drag could not go unnoticed.
  rig.MoveTo(700.0f);
  rig.Frames(30);
  rig.Release(700.0f);
  EXPECT_EQ(rig.runner->transform()->position(), start);
  EXPECT_EQ(rig.body->localPosition(), Vector3::zero());
  EXPECT_EQ(rig.body->localRotation(), Quaternion::identity());

  rig.runner->SetRun();
  EXPECT_TRUE(rig.runner->isActive());
  EXPECT_TRUE(rig.body->gameObject()->GetComponent<Collider>()->enabled());
  rig.Frames(60);
  // The tolerance leaves room for one frame more or less, as 9.5 / 60 is about 0.16 m.
  EXPECT_NEAR(rig.runner->transform()->position().z - start.z, 9.5f, 0.2f) << "one second at 9.5 m/s";
  EXPECT_EQ(rig.runner->transform()->position().x, start.x);
  EXPECT_TRUE(rig.runner->animator_Player->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST(PlayerSteeringTest, TheDragAimsTheBodyFromWhereItStoodAtThePressWithinTheLane) {
  struct Case {
    // The aim is startX + dragPx * 8 / 650, held within -2..2: -500 px is -6.15 m and stops at -2,
    // and 0.5 + 3.69 = 4.19 stops at 2.
    float startX, dragPx, aim;
  };
  // Lanes -2..2 and 650 px: 8/650 m per pixel.
  for (Case c : {Case{0.0f, 65.0f, 0.8f}, Case{0.0f, -500.0f, -2.0f}, Case{1.0f, 65.0f, 1.8f}, Case{0.5f, 300.0f, 2.0f}}) {
    RunnerRig rig;
    rig.runner->SetRun();
    // Must come before the press, because the aim is measured from where the body stands at that
    // moment.
    rig.body->SetLocalPosition({c.startX, 0.0f, 0.0f});
    rig.Press(540.0f);
    rig.MoveTo(540.0f + c.dragPx);
    rig.Frames(150);  // still held: the body closes 8 % of the gap per frame
    EXPECT_NEAR(rig.body->localPosition().x, c.aim, 1e-3f) << "from " << c.startX << " dragging " << c.dragPx << " px";
    EXPECT_EQ(rig.body->localPosition().y, 0.0f);
  }
}

TEST(PlayerSteeringTest, HoldingStillAfterADragTheLeanDecaysHalfADegreePerFrameAndTheBodyStraightens) {
  RunnerRig rig;
  rig.runner->SetRun();
  rig.Press(540.0f);
  rig.MoveTo(553.0f);  // 0.16 m to the right
  std::vector<float> targets;
  float widest = 0.0f;
  for (int i = 0; i < 12; ++i) {
    rig.Frames(1);
    // yRot is the lean aimed at; the body's own yaw is tracked apart in widest.
    targets.push_back(rig.runner->yRot);
    widest = std::max(widest, SignedYaw(rig.body));
  }
  size_t peak = std::max_element(targets.begin(), targets.end()) - targets.begin();
  // Sampled on the sixth drag frame: 0.16 m × 15 / 0.9166667, less that frame's decay.
  EXPECT_NEAR(targets[peak], 0.16f * 15.0f / 0.9166667f - 0.5f, 1e-4f);
  for (size_t i = peak + 1; i < targets.size(); ++i) {
    // From the peak of about 2.12 the targets run 1.62, 1.12, 0.62, 0.12 and 0. Without the floor
    // the last step would tip the lean to the left.
    EXPECT_NEAR(targets[i], std::max(targets[i - 1] - 0.5f, 0.0f), 1e-5f) << "frame " << i;
  }
  EXPECT_EQ(targets.back(), 0.0f);
  EXPECT_GT(widest, 0.3f) << "the body leans into a turn to the right";

  rig.Frames(90);
  EXPECT_NEAR(rig.BodyYaw(), 0.0f, 0.01f);
  EXPECT_NEAR(rig.body->localPosition().x, 0.16f, 1e-3f);
}

TEST(PlayerSteeringTest, LiftingTheFingerSnapsTheLeanBackAtOnce) {
  RunnerRig rig;
  rig.runner->SetRun();
  rig.Press(540.0f);
  rig.MoveTo(640.0f);
  rig.Frames(7);
  // Without a clear lean first, the check for a straight body after the release would prove
  // nothing.
  ASSERT_GT(rig.BodyYaw(), 1.0f);
  // Read while part of the 1.23 m drag is still to be covered, so a release frame that went on
  // easing would change x.
  float x = rig.body->localPosition().x;
  rig.Release(640.0f);
  EXPECT_EQ(rig.body->localRotation(), Quaternion::identity());
  EXPECT_EQ(rig.body->localPosition().x, x) << "the release moves nothing sideways";
}

TEST(PlayerSteeringTest, HeldSteeringKeysAndTheStickSteerAsAPointerDragOfTheSameSize) {
  struct Case {
    KeyCode key;   // None: the stick steers
    float stick;   // the stick's raw position
    float push;    // the drag's speed as a share of a key's, with its side
    float startX;
  };
  constexpr int kHeldFrames = 40;
  // Pixels the pointer travels per frame to match a fully held key.
  const float step = Player::kKeyDragSpeed * RunnerRig::kFrame;
  // A stick pushed 0.6 of the way is 0.5 beyond its dead zone of 0.2.
  for (Case c : {Case{KeyCode::Right, 0.0f, 1.0f, 0.0f}, Case{KeyCode::D, 0.0f, 1.0f, 1.0f}, Case{KeyCode::Left, 0.0f, -1.0f, 0.0f},
                 Case{KeyCode::A, 0.0f, -1.0f, -0.5f}, Case{KeyCode::None, 1.0f, 1.0f, 0.0f}, Case{KeyCode::None, -0.6f, -0.5f, 0.5f},
                 Case{KeyCode::None, 0.6f, 0.5f, -1.0f}}) {
    const std::string what = c.key == KeyCode::None ? "stick " + std::to_string(c.stick) : "key " + std::to_string(static_cast<int>(c.key));
    // One engine at a time: each run ends before the other starts.
    Vector3 afterPointer, afterKey;
    Quaternion leanByPointer, leanByKey, leanAfterKey;
    {
      RunnerRig rig;
      rig.runner->SetRun();
      rig.body->SetLocalPosition({c.startX, 0.0f, 0.0f});
      rig.Press(540.0f);
      for (int i = 1; i <= kHeldFrames; ++i) rig.MoveTo(540.0f + c.push * step * static_cast<float>(i));
      // Read before the release, which snaps the lean back.
      leanByPointer = rig.body->localRotation();
      rig.Release(540.0f + c.push * step * kHeldFrames);
      afterPointer = rig.body->localPosition();
    }
    {
      RunnerRig rig;
      rig.runner->SetRun();
      rig.body->SetLocalPosition({c.startX, 0.0f, 0.0f});
      Input::BeginFrame();
      if (c.key == KeyCode::None) Input::StickMove(c.stick);
      else Input::KeyDown(c.key);
      // This frame stands for the pointer's press, so both runs have one starting frame, 40 held
      // ones and one that lets go.
      rig.engine.RunFrame(RunnerRig::kFrame);
      rig.Frames(kHeldFrames);
      leanByKey = rig.body->localRotation();
      Input::BeginFrame();
      if (c.key == KeyCode::None) Input::StickMove(0.1f);  // let go: it rests inside the dead zone
      else Input::KeyUp(c.key);
      rig.engine.RunFrame(RunnerRig::kFrame);
      afterKey = rig.body->localPosition();
      leanAfterKey = rig.body->localRotation();
    }

    // Multiplying by the push makes a move to the left count as positive too, and the bound rules
    // out two runs that agree only because neither moved.
    EXPECT_GT(c.push * (afterPointer.x - c.startX), 0.25f) << "the drag steers at all";
    EXPECT_NEAR(afterKey.x, afterPointer.x, 1e-4f) << what;
    EXPECT_NEAR(Quaternion::Angle(leanByKey, leanByPointer), 0.0f, 1e-3f) << what;
    EXPECT_EQ(leanAfterKey, Quaternion::identity()) << what << ": letting go snaps the lean back";
  }
}
