// The runner's scripted motions: knock-back, bomb leap along the route, being eaten and the car
// ending, each driven frame by frame on the real prefab.
#include <gtest/gtest.h>

#include "RunnerRig.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Puts the real runner prefab into a situation, starts a motion and steps frames until it should
// be over, checking position, flags and game state on the way. The runner's root carries the run
// along the course and the leap, while the body's local position holds steering and the
// knock-back's offset, so the tests read the two separately. A motion takes the runner out of the
// active state, and isActive turning true again marks its end when the run goes on. StateOf only
// names the state in failure messages.
const char* StateOf(GameStates s) {
  switch (s) {
    case GameStates::Wait: return "Wait";
    case GameStates::Success: return "Success";
    case GameStates::Fail: return "Fail";
    default: return "other";
  }
}
}  // namespace

TEST(PlayerMotionTest, AKnockBackPushesTheBodyFiveBackAndTwoAsideAndResumesOnlyWhileTheRunIsOn) {
  struct Case {
    GameStates state;
    bool resumes;
  };
  for (Case c : {Case{GameStates::Wait, true}, Case{GameStates::Success, false}, Case{GameStates::Fail, false}}) {
    RunnerRig rig;
    rig.runner->SetRun();
    rig.body->SetLocalPosition({0.5f, 0.0f, 0.0f});
    rig.Frames(3);
    Vector3 before = rig.body->localPosition();
    // The state is set by hand before the hit, so it is already in place when the push ends and
    // the runner either resumes or stays put.
    rig.gm->gameStates = c.state;
    rig.runner->SetBack(100.0f);
    EXPECT_TRUE(rig.runner->isHit);
    EXPECT_FALSE(rig.runner->isActive());
    float rootZ = rig.runner->transform()->position().z;

    rig.Frames(12);  // 0.2 s: still on its way, the root standing
    EXPECT_TRUE(rig.runner->isHit) << StateOf(c.state);
    EXPECT_EQ(rig.runner->transform()->position().z, rootZ) << StateOf(c.state);
    // Stops at the first active frame, before the drift forward can spoil the exact -5. Where the
    // run does not resume, the loop uses up its 6 frames, 18 in total or 0.3 s.
    for (int i = 0; i < 6 && !rig.runner->isActive(); ++i) rig.Frames(1);  // arrives by 0.3 s
    Vector3 moved = rig.body->localPosition() - before;
    EXPECT_NEAR(moved.z, -5.0f, 1e-4f) << StateOf(c.state);
    // The side is random, so only the distance is checked.
    EXPECT_NEAR(std::fabs(moved.x), 2.0f, 1e-4f) << StateOf(c.state);
    EXPECT_EQ(rig.runner->isActive(), c.resumes) << StateOf(c.state);
    // Without a resumed run the hit is never cleared, so isHit stays set.
    EXPECT_EQ(rig.runner->isHit, !c.resumes) << StateOf(c.state);

    rig.Frames(30);
    EXPECT_EQ(rig.runner->transform()->position().z > rootZ, c.resumes) << StateOf(c.state);
    if (c.resumes) {
      EXPECT_GT(rig.body->localPosition().z, before.z - 5.0f) << "the body drifts back towards z 0";
    }
  }
}

TEST(PlayerMotionTest, AKnockBackNeverThrowsTheBodyOutOfTheLane) {
  // From the edges a push to the outside would leave the lane; both sides come up over the seeds.
  for (float x : {-2.0f, -1.2f, 0.0f, 1.2f, 2.0f}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(::testing::Message() << "from x " << x << ", seed " << seed);
      RunnerRig rig;
      rig.runner->SetRun();
      rig.body->SetLocalPosition({x, 0.0f, 0.0f});
      // Seeded right before the hit, so random numbers drawn while the rig is set up cannot change
      // which side comes up.
      Random::InitState(seed);
      rig.runner->SetBack(0.0f);
      // 20 frames outlast the push of at most 0.3 s. Only x is read afterwards, as the body may
      // already be drifting in z.
      rig.Frames(20);
      const float landed = rig.body->localPosition().x;
      EXPECT_GE(landed, rig.runner->posXMin);
      EXPECT_LE(landed, rig.runner->posXMax);
      // Keeping the full distance rules out simply clamping the landing to the lane: from x 2 the
      // body has to land at 0, since 4 would be outside.
      EXPECT_NEAR(std::fabs(landed - x), 2.0f, 1e-4f) << "still two aside";
    }
  }
}

TEST(PlayerMotionTest, ARunnerOffTheCourseLosesTheLevelOnceAndAtOnce) {
  struct Case {
    const char* name;
    Vector3 root;
    Vector3 body;
    bool lost;
  } cases[] = {
      {"on the lane's edge", {0.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, false},
      {"at the course's edge", {0.0f, 2.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}, false},
      {"beside the course", {0.0f, 2.0f, 0.0f}, {3.2f, 0.0f, 0.0f}, true},
      {"beside it on the other side", {0.0f, 2.0f, 0.0f}, {-3.2f, 0.0f, -4.0f}, true},
      {"down a pit", {0.0f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerRig rig;
    rig.runner->SetRun();
    rig.Frames(2);
    // Root and body are placed directly, after the run has started. Sideways the limit lies
    // between 3 and 3.2 on either side; the pit case leaves the body centred and lowers the root
    // from 2 to 0.8.
    rig.runner->transform()->SetPosition(c.root);
    rig.body->SetLocalPosition(c.body);
    rig.Frames(2);  // one physics step or two
    EXPECT_EQ(rig.gm->gameStates, c.lost ? GameStates::Fail : GameStates::Wait) << "at the first physics step";
    EXPECT_EQ(rig.runner->isDead, c.lost);
    EXPECT_EQ(rig.runner->isActive(), !c.lost);
    // The state machine has handled the result; nothing sets it again.
    rig.gm->gameStates = GameStates::Wait;
    rig.Frames(30);
    // Were the loss reported at each physics step, the state would be back at Fail within these 30
    // frames.
    EXPECT_EQ(rig.gm->gameStates, GameStates::Wait);
  }
}

TEST(PlayerMotionTest, OffTheCourseLosesNothingBeforeTheRunOrAfterItIsWon) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "before the run");
    RunnerRig rig;
    if (won) {
      rig.runner->SetRun();
      rig.runner->PlayerToCarAnimation();
      // Winning set Success. With Wait put back, the runner cannot rely on the game state to know
      // that the level is won.
      rig.gm->gameStates = GameStates::Wait;
    }
    // Off the course in both ways at once: too far aside, and with the root too low.
    rig.body->SetLocalPosition({4.0f, 0.0f, 0.0f});
    rig.runner->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    rig.Frames(3);
    EXPECT_EQ(rig.gm->gameStates, GameStates::Wait);
    EXPECT_FALSE(rig.runner->isDead);
  }
}

TEST(PlayerMotionTest, TheBombLeapFollowsTheRouteAndLandsOnTheCentreLineAtHeightTwo) {
  RunnerRig rig;
  rig.runner->SetRun();
  rig.runner->transform()->SetPosition({1.3f, 2.0f, 5.0f});
  rig.body->SetLocalPosition({1.5f, 0.0f, 0.0f});
  rig.runner->ExplodeArea();
  EXPECT_FALSE(rig.runner->isActive());
  ASSERT_EQ(rig.runner->routeArr.size(), 7u);
  EXPECT_EQ(rig.runner->routeArr.front(), Vector3(1.3f, 2.0f, 5.0f));
  rig.Frames(2);
  EXPECT_TRUE(rig.runner->animator_Player->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  float highest = 0.0f;
  for (int i = 0; i < 60 && !rig.runner->isActive(); ++i) {
    rig.Frames(1);
    highest = std::max(highest, rig.runner->transform()->position().y);
  }
  ASSERT_TRUE(rig.runner->isActive());
  Vector3 landed = rig.runner->transform()->position();
  // The landing takes only z from the route. The last sample lies short of the curve's end and is
  // still in the air, so x and y have to be set to the centre line and the running height.
  EXPECT_EQ(landed, Vector3(0.0f, 2.0f, rig.runner->routeArr.back().z));
  EXPECT_GT(landed.z, 5.0f + 8.0f);
  EXPECT_GT(highest, 4.0f) << "the route arches towards its height of 6";
  EXPECT_EQ(rig.body->localPosition().x, 1.5f) << "the leap moves the root, not the body";
  rig.Frames(10);
  EXPECT_GT(rig.runner->transform()->position().z, landed.z) << "running again";
}

TEST(PlayerMotionTest, EachRouteSegmentTakesItsTimeAndEndsOnTheFirstFramePastIt) {
  // Frame lengths are chosen around the end of a segment. 0.0625 and 0.125 are exact in binary, so
  // the second frame hits the segment time precisely and the third, at 0.1875, ends it.
  struct Case {
    float segment, frame;
    int framesPerSegment;
  };
  // 0.03 s frames end a 0.1 s segment at elapsed 0.12; at exactly 0.125 a step still runs.
  for (Case c : {Case{0.1f, 0.03f, 4}, Case{0.125f, 0.0625f, 3}}) {
    RunnerRig rig;
    rig.runner->float_MovementTime = c.segment;
    // One frame of the case's own length runs first, so the latest frame time is already the right
    // one when the leap starts.
    rig.Frames(1, c.frame);
    rig.runner->ExplodeArea();
    const std::vector<Vector3> route = rig.runner->routeArr;
    ASSERT_EQ(route.size(), 7u);
    std::vector<int> endings;
    int index = rig.runner->int_followIndex;
    for (int frame = 1; frame <= 40 && !rig.runner->isActive(); ++frame) {
      rig.Frames(1, c.frame);
      // A changed index marks the end of a segment, which gives the first six endings.
      if (rig.runner->int_followIndex != index) {
        index = rig.runner->int_followIndex;
        endings.push_back(frame);
        // The next segment's first step stands where the last one ended.
        EXPECT_EQ(rig.runner->transform()->position(), route[static_cast<size_t>(index) - 1]);
      }
      // The seventh ending shows as the runner becoming active. If the index changed on that frame
      // too, it would be listed twice and the comparison would fail.
      if (rig.runner->isActive()) endings.push_back(frame);
    }
    std::vector<int> expected;
    // Gives 4, 8, ... 28 for the first case and 3, 6, ... 21 for the second, both within the
    // loop's 40 frames.
    for (int i = 1; i <= 7; ++i) expected.push_back(i * c.framesPerSegment);
    EXPECT_EQ(endings, expected) << "7 segments of " << c.segment << " s, the first a pause at point 0";
  }
}

TEST(PlayerMotionTest, BeingEatenFailsTheLevelStopsTheRunnerAndBursts) {
  RunnerRig rig;
  rig.runner->SetRun();
  rig.Frames(5);
  rig.runner->SetPlayerEaten();
  EXPECT_EQ(rig.gm->gameStates, GameStates::Fail);
  EXPECT_TRUE(rig.runner->isDead);
  EXPECT_FALSE(rig.runner->isActive());
  EXPECT_GT(rig.runner->particle_hit->particleCount(), 0);
  float z = rig.runner->transform()->position().z;
  // A press and a 200 unit drag that would steer a running runner; here neither the body's x nor
  // the root's z may change.
  rig.Press(500.0f);
  rig.MoveTo(700.0f);
  rig.Frames(20);
  EXPECT_EQ(rig.runner->transform()->position().z, z);
  EXPECT_EQ(rig.body->localPosition().x, 0.0f) << "no steering once eaten";
  EXPECT_TRUE(rig.runner->animator_Player->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
}

TEST(PlayerMotionTest, TheCarEndingWinsSeatsTheRunnerInTheCarAndDrivesItOff) {
  RunnerRig rig;
  rig.prefab.car->SetEulerAngles({0.0f, -75.0f, 0.0f});  // parked across the course, as in a level
  rig.runner->SetRun();
  // Off centre in both x and z, so that the glide to the centre has something to correct on each
  // axis.
  rig.body->SetLocalPosition({1.0f, 0.0f, -0.5f});
  rig.Frames(5);
  rig.runner->PlayerToCarAnimation();
  EXPECT_EQ(rig.gm->gameStates, GameStates::Success);
  EXPECT_FALSE(rig.body->gameObject()->GetComponent<Collider>()->enabled());
  EXPECT_FALSE(rig.runner->isActive());

  // 7 frames are about 0.117 s.
  rig.Frames(7);  // past the 0.1 s glide to the centre
  EXPECT_EQ(rig.body->localPosition(), Vector3::zero());
  EXPECT_TRUE(rig.runner->animator_Player->GetCurrentAnimatorStateInfo(0).IsName("Car"));

  // The skin object is what gets seated in the car, not the root or the body, so the later checks
  // follow this one.
  GameObject* skin = rig.runner->playerSkins[static_cast<size_t>(LevelData::selectedSkinIndex)];
  Animator* skinAnimator = rig.runner->animator_Player;
  rig.Frames(60);  // route done, the skin turning
  Vector3 routeEnd = rig.runner->routeArr.back();
  rig.Frames(90);  // the root has dropped and the runner sits in the car
  EXPECT_NEAR(rig.runner->transform()->position().y, routeEnd.y - 2.0f, 1e-3f);
  // The skin must take over the car's heading of -75 degrees, set at the top of the test.
  EXPECT_LT(Quaternion::Angle(skin->transform()->rotation(), Quaternion::Euler(0.0f, -75.0f, 0.0f)), 0.1f);
  EXPECT_EQ(skin->transform()->parent(), rig.prefab.car->GetChild(0)) << "DriveCar reached from the clip's event";
  EXPECT_FALSE(skinAnimator->enabled());

  // Back to Wait, so that refusing the loss has to come from the runner's own memory of the win
  // and not from the state Success.
  rig.gm->gameStates = GameStates::Wait;
  rig.runner->SetPlayerEaten();
  EXPECT_EQ(rig.gm->gameStates, GameStates::Wait) << "a won level cannot be lost";
  EXPECT_FALSE(rig.runner->isDead);

  Vector3 seated = skin->transform()->position();
  rig.Frames(120);
  EXPECT_TRUE(rig.prefab.car->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Drive"));
  // Measured along the car's own forward, since it stands across the course: 5 m of driving
  // changes the world's z by only 5 * cos(75 degrees), about 1.3 m.
  EXPECT_GT(Vector3::Dot(skin->transform()->position() - seated, rig.prefab.car->forward()), 5.0f) << "the car takes the runner along";
}

TEST(PlayerMotionTest, AKnockBackDuringTheLeapBringsTheRunnerDownOverAFewFramesBelowWhereItIs) {
  RunnerRig rig;
  rig.runner->SetRun();
  rig.runner->transform()->SetPosition({1.3f, 2.0f, 5.0f});
  rig.runner->ExplodeArea();
  rig.Frames(22);
  const int reached = rig.runner->int_followIndex;
  // Makes sure the leap is already past its opening pause, so that the knock-back really cuts it
  // in mid-route.
  ASSERT_GT(reached, 0);
  const Vector3 cut = rig.runner->transform()->position();
  ASSERT_GT(cut.y, 4.0f) << "high in the air";
  rig.runner->SetBack(0.0f);
  float lastY = cut.y;
  float biggestDrop = 0.0f;
  int frames = 0;
  for (; frames < 30 && !rig.runner->isActive(); ++frames) {
    rig.Frames(1);
    const float y = rig.runner->transform()->position().y;
    // Keeps the largest fall within a single frame. From above 4 down to 2 in one step would be a
    // drop of more than 2 m, which the limit of 0.5 rules out.
    biggestDrop = std::max(biggestDrop, lastY - y);
    lastY = y;
  }
  EXPECT_LT(biggestDrop, 0.5f) << "eased down, not dropped";
  EXPECT_GT(frames, 5);
  ASSERT_TRUE(rig.runner->isActive()) << "the knock-back is over and the run is on";
  EXPECT_EQ(rig.runner->transform()->position(), Vector3(0.0f, 2.0f, cut.z)) << "on the centre line, below where the leap was cut";
  rig.Frames(20);
  // A leap still running beside the knock-back would advance the index and lift the root off
  // height 2 again.
  EXPECT_EQ(rig.runner->int_followIndex, reached) << "no further route segments";
  EXPECT_EQ(rig.runner->transform()->position().y, 2.0f);
  EXPECT_GT(rig.runner->transform()->position().z, cut.z);
}

TEST(PlayerMotionTest, AKnockBackAndTheBombLeapInEitherOrderLeaveTheRunnerRunning) {
  for (bool leapFirst : {false, true}) {
    SCOPED_TRACE(leapFirst ? "bomb, then knock-back" : "knock-back, then bomb");
    RunnerRig rig;
    rig.runner->SetRun();
    rig.Frames(3);
    if (leapFirst) {
      rig.runner->ExplodeArea();
      rig.Frames(8);
      rig.runner->SetBack(0.0f);
    } else {
      rig.runner->SetBack(0.0f);
      // The push is still under way here, so the leap has to take over from it.
      rig.Frames(5);  // half way back
      rig.runner->ExplodeArea();
    }
    // The bound of 120 frames keeps a runner that never resumes from hanging the test; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 120 && !rig.runner->isActive(); ++i) rig.Frames(1);
    ASSERT_TRUE(rig.runner->isActive());
    // Whichever motion was cut short, the hit must not stay set, even when the leap interrupts the
    // push before its own end.
    EXPECT_FALSE(rig.runner->isHit);
    EXPECT_EQ(rig.runner->transform()->position().y, 2.0f);
    const float z = rig.runner->transform()->position().z;
    rig.Frames(30);
    EXPECT_GT(rig.runner->transform()->position().z, z + 3.0f) << "runs on";
    // Towards the middle, wherever the knock-back left the body.
    const float x = rig.body->localPosition().x;
    const float towards = x > 0.0f ? -1.0f : 1.0f;
    rig.Press(500.0f);
    // The first move stays on the press point and the last ends 190 units from it, so the drag
    // builds up in steps of 10.
    for (int i = 0; i < 20; ++i) rig.MoveTo(500.0f + towards * 10.0f * static_cast<float>(i));
    // Multiplying by the direction makes progress towards the middle positive from either side.
    EXPECT_GT((rig.body->localPosition().x - x) * towards, 0.1f) << "and steers";
  }
}
