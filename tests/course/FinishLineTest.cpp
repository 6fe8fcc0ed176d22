// The finish gate on the real runner and chasers: winning once, chasers thrown off through the
// trigger and stopped at the posts, and the winner's way into the car's seat.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "content/course/FinishLinePrefab.h"
#include "course/FinishLineController.h"
#include "persistence/LevelData.h"
#include "platform/nav/NavMeshAgent.h"
#include "runner/PlayerAnimatorSub.h"

namespace {
struct FinishRig : CourseRig {
  FinishLineController* line = nullptr;
  FinishRig() {
    PrefabScope scope;
    line = FinishLinePrefab::Build(nullptr, parts);
  }
  // Walks a kinematic object along z to `z` at 6 m/s, one frame at a time.
  void WalkTo(Transform* who, float z) {
    while (who->position().z < z) {
      Vector3 p = who->position();
      p.z = std::min(z, p.z + 0.1f);
      who->SetPosition(p);
      Frames(1);
    }
  }
};
}  // namespace

TEST(FinishLineTest, TheRunnerCrossingWinsOnceAndDrivesOff) {
  FinishRig rig;
  Player* runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, -4.0f});
  rig.Frames(2);
  rig.WalkTo(runner->transform(), 0.0f);
  EXPECT_EQ(rig.gm->gameStates, GameStates::Success);
  EXPECT_TRUE(rig.line->finishCube->activeSelf());
  EXPECT_FALSE(runner->player->GetComponent<Collider>()->enabled()) << "the car ending switches the runner's collider off";

  // Back on the course and across again: nothing more happens.
  rig.gm->gameStates = GameStates::Wait;
  rig.line->finishCube->SetActive(false);
  runner->transform()->SetPosition({0.0f, CourseRig::kRunnerHeight, -4.0f});
  runner->SetCollider(true);
  rig.Frames(2);
  rig.WalkTo(runner->transform(), 0.0f);
  EXPECT_EQ(rig.gm->gameStates, GameStates::Wait);
  EXPECT_FALSE(rig.line->finishCube->activeSelf());
}

TEST(FinishLineTest, TheWinnerMovesIntoTheCarSeatWithoutJumpingAndRidesOffInIt) {
  FinishRig rig;
  Player* runner = rig.AddRunner({0.8f, CourseRig::kRunnerHeight, -4.0f});
  Transform* skin = runner->playerSkins.at(static_cast<size_t>(LevelData::selectedSkinIndex))->transform();
  // Parked as the level parks it: where the drive from the line ends, turned to the side.
  Transform* car = skin->GetComponent<PlayerAnimatorSub>()->transform_Car;
  car->SetPosition({0.0f, 0.0f, runner->explosionArea});
  car->SetEulerAngles({0.0f, -75.0f, 0.0f});
  Transform* chassis = car->GetChild(0);
  rig.Frames(2);
  runner->player->SetLocalPosition({1.2f, 0.0f, 0.0f});  // steered off the centre line
  rig.WalkTo(runner->transform(), 0.0f);
  ASSERT_TRUE(runner->isWon);

  // Measured in the car's frame, which stands still until the runner is aboard and then
  // carries it: a jump shows up whether the runner or the car makes it.
  Vector3 last = chassis->InverseTransformPoint(skin->position());
  float largestStep = 0.0f;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    rig.Frames(1);
    const Vector3 now = chassis->InverseTransformPoint(skin->position());
    largestStep = std::max(largestStep, Vector3::Distance(now, last));
    last = now;
  }
  // The leap to the car tops 25 m/s; a jump onto the seat would be a step well over that.
  EXPECT_LT(largestStep, 0.5f) << "the runner's way into the seat has a jump";
  EXPECT_EQ(skin->parent(), chassis);
  EXPECT_LT(Vector3::Distance(skin->localPosition(), Vector3::zero()), 1e-4f) << "seated, not hovering beside or over the seat";
  EXPECT_LT(Quaternion::Angle(skin->localRotation(), Quaternion::identity()), 0.1f) << "facing where the car drives";
  EXPECT_GT(chassis->localPosition().z, 5.0f) << "the car drives off with the runner";
}

TEST(FinishLineTest, ARunnerLeapingOverTheLineWinsAndALostOneDoesNot) {
  struct Case {
    const char* name;
    float height;  // of the root above the course
    bool dead;
    bool wins;
  } cases[] = {
      {"running", CourseRig::kRunnerHeight, false, true},
      {"at the top of the bomb leap", 6.0f, false, true},
      {"eaten, carried on by its leap", 4.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FinishRig rig;
    Player* runner = rig.AddRunner({0.0f, c.height, -4.0f});
    rig.Frames(2);
    runner->isDead = c.dead;
    rig.WalkTo(runner->transform(), 1.0f);
    EXPECT_EQ(rig.gm->gameStates, c.wins ? GameStates::Success : GameStates::Wait);
    EXPECT_EQ(runner->isWon, c.wins);
    EXPECT_EQ(rig.line->finishCube->activeSelf(), c.wins);
  }
}

TEST(FinishLineTest, AChaserThroughTheGateFallsAndAChaserAtAPostStopsWithoutFalling) {
  FinishRig rig;
  Agent* through = rig.AddChaser({0.5f, 0.0f, -3.0f});
  Agent* post = rig.AddChaser({3.65f, 0.0f, -3.0f});
  rig.Frames(2);
  rig.WalkTo(through->transform(), 0.0f);
  rig.WalkTo(post->transform(), 0.0f);
  EXPECT_TRUE(CourseRig::Falling(*through));
  EXPECT_EQ(rig.gm->gameStates, GameStates::Wait) << "the level goes on";
  EXPECT_FALSE(rig.line->finishCube->activeSelf());

  EXPECT_FALSE(post->GetComponent<NavMeshAgent>()->enabled());
  EXPECT_FALSE(post->isFallen);
  EXPECT_TRUE(post->GetComponent<Rigidbody>()->isKinematic());
}
