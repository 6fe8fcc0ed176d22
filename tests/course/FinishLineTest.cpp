// The finish gate on the real runner and chasers: winning once, chasers thrown off through the
// trigger and stopped at the posts.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "content/course/FinishLinePrefab.h"
#include "course/FinishLineController.h"
#include "platform/nav/NavMeshAgent.h"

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
