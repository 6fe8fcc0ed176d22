// The per-step chase on a real course: catching, the "close" test, the lane rule, activation,
// missing ground, leaving the course, the pause after a catch, and a real run-down.
#include <cmath>

#include "ChaserScene.h"

using namespace chaser_test;

namespace {

// Places chasers and a runner at chosen spots on one baked course, runs frames, and reads back the
// game state, the runner's dead flag, the chaser's animation state and its navigation destination.
// The game state and the runner are shared by all cases of a test, so loops that could provoke a
// catch set them anew each time. A chaser that has served its case is switched off, or it would go
// on chasing in the next one.
class AgentChaseTest : public ChaserScene {
 protected:
  void SetUp() override {
    ChaserScene::SetUp();
    Box({0, 1.5f, 10}, {12, 1, 40});
    Bake();
  }
  /// A released chaser standing exactly at `at` when the next step runs.
  Agent* ReleasedAt(const Vector3& at, AgentHardnessLevel hardness = AgentHardnessLevel::Medium) {
    Agent* agent = Chaser(at, hardness);
    Release(agent);
    // Written after the release, so the next step measures from exactly this point, whatever
    // placing and releasing did to the position. The boundary cases at 1.25 and 4 depend on that.
    agent->transform()->SetPosition(at);
    return agent;
  }
  /// One physics step, then the frame's navigation.
  void Step() { engine.RunFrame(0.02f); }
};

TEST_F(AgentChaseTest, CatchesWithinOnePointTwoFiveAndHeadsStraightAtTheRunnerWithinFour) {
  const Vector3 at(0, kStand, 0);
  struct Case {
    Vector3 offset;
    bool caught;
    bool headsAtRunner;  // else keeps its own lane
  } cases[] = {
      {{1.25f, 0, 0}, true, false},     // exactly 1.25: caught; the catcher then uses the lane rule
      {{0.75f, 1.0f, 0}, true, false},  // 1.25 over two axes, height included
      {{1.3f, 0, 0}, false, true},
      {{4.0f, 0, 0}, false, true},  // exactly 4: close
      {{4.01f, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset);
    Agent* agent = ReleasedAt(at);
    PlaceRunner(at + c.offset);
    // An earlier case may have left Fail and a dead runner, and either of them prevents a catch.
    gm->gameStates = GameStates::Wait;
    runner->isDead = false;
    Step();
    EXPECT_EQ(gm->gameStates, c.caught ? GameStates::Fail : GameStates::Wait);
    EXPECT_EQ(runner->isDead, c.caught) << "the catch eats the runner";
    // The offsets have no z part, so only x tells the two rules apart: at offset 4 the destination
    // is x 4, at 4.01 it stays at the chaser's own x 0.
    EXPECT_NEAR(agent->agent->destination().x, c.headsAtRunner ? at.x + c.offset.x : at.x, 0.05f);
    EXPECT_EQ(State(agent), AgentStates::Run);
    agent->gameObject()->SetActive(false);
  }
}

TEST_F(AgentChaseTest, NoCatchWhileTheRunnerIsDeadOrTheLevelIsOver) {
  struct Case {
    GameStates state;
    bool dead;
    bool won;  // in the car ending, after the state machine has handled the success
  } cases[] = {{GameStates::Wait, true, false},
               {GameStates::Success, false, false},
               {GameStates::Fail, false, false},
               {GameStates::Wait, false, true}};
  for (const Case& c : cases) {
    Agent* agent = ReleasedAt({0, kStand, 0});
    // Half a unit to the side is well inside the catch distance, so only the flags of the case can
    // prevent the catch.
    PlaceRunner({0.5f, 1.5f, 0});
    gm->gameStates = c.state;
    runner->isDead = c.dead;
    runner->isWon = c.won;
    Step();
    // Both checks are needed. In the Fail row a catch would leave the state as it is and show only
    // in the dead flag; in the row with a dead runner it would show only in the state.
    EXPECT_EQ(gm->gameStates, c.state);
    EXPECT_EQ(runner->isDead, c.dead);
    agent->gameObject()->SetActive(false);
  }
}

TEST_F(AgentChaseTest, InsideTheLaneBandBothBoundsIncludedTheChaserKeepsItsOwnX) {
  struct Case {
    float minX, maxX;
    bool keepsLane;
  } cases[] = {{1.0f, 3.0f, true}, {-1.0f, 1.0f, true}, {0.0f, 2.0f, true}, {1.01f, 2.0f, false}, {-2.0f, 0.99f, false}};
  const Vector3 at(1.0f, kStand, 0);
  // More than 12 units from the chaser, so the rule for a close runner, which heads straight at
  // it, cannot hide the effect of the band.
  const Vector3 runnerAt(-3.0f, 1.5f, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "band " << c.minX << ".." << c.maxX);
    Agent* agent = ReleasedAt(at);
    agent->minXPos = c.minX;
    agent->maxXPos = c.maxX;
    PlaceRunner(runnerAt);
    Step();
    const Vector3 dest = agent->agent->destination();
    EXPECT_NEAR(dest.x, c.keepsLane ? at.x : runnerAt.x, 0.05f);
    EXPECT_NEAR(dest.z, runnerAt.z, 0.05f);
    agent->gameObject()->SetActive(false);
  }
}
}  // namespace

namespace {

TEST_F(AgentChaseTest, AChaserWaitsForTheRunStartAndThenForItsActivationZone) {
  PlaceRunner({0, 1.5f, 20});
  Agent* agent = Chaser({0, 1.5f, 0});
  EXPECT_TRUE(agent->isPassive);
  EXPECT_FALSE(agent->isPlayerActive);
  EXPECT_EQ(State(agent), AgentStates::Idle);

  // A zone call before the run starts is dropped, not remembered: setting isPlayerActive
  // afterwards does not release the chaser, and the zone has to call again.
  agent->SetAgentActiveToFollow();  // the zone fired before the run started
  Run(30);
  EXPECT_TRUE(agent->isPassive);
  EXPECT_NEAR(agent->transform()->position().z, 0.0f, 0.01f);

  agent->isPlayerActive = true;  // the run starts: armed, still waiting
  Run(30);
  EXPECT_TRUE(agent->isPassive);
  EXPECT_NEAR(agent->transform()->position().z, 0.0f, 0.01f);

  agent->SetAgentActiveToFollow();
  EXPECT_FALSE(agent->isPassive);
  Run(30);
  EXPECT_GT(agent->transform()->position().z, 1.0f);
  EXPECT_EQ(State(agent), AgentStates::Run);
}

TEST_F(AgentChaseTest, AChaserAtOrBelowMinusTenIsRemoved) {
  struct Case {
    float height;
    bool removed;
  } cases[] = {{-10.0f, true}, {-9.99f, false}, {-25.0f, true}};
  for (const Case& c : cases) {
    Agent* agent = Chaser({0, 1.5f, 0});
    agent->isPlayerActive = true;
    agent->isFallen = true;
    agent->transform()->SetPosition({0, c.height, 0});
    Step();
    // Removal switches the object off rather than destroying it, so the pointer can still be read
    // here. The bound itself counts as too low: -10 goes, -9.99 stays.
    EXPECT_EQ(agent->gameObject()->activeSelf(), !c.removed) << "height " << c.height;
    agent->gameObject()->SetActive(false);
  }
}

TEST_F(AgentChaseTest, AfterACatchNoChaserSteersUntilTheStateMachineReturnsToWait) {
  // Takes its turn before the other chaser. Its catch sets Fail within the same step, which is why
  // the other one never gets to steer and stays Idle.
  Agent* catcher = Chaser({0, 1.5f, 0});
  Agent* other = Chaser({4, 1.5f, -10});
  PlaceRunner({0.5f, 1.5f, 0});
  Release(catcher);
  Release(other);
  catcher->transform()->SetPosition({0, kStand, 0});
  Step();
  ASSERT_EQ(gm->gameStates, GameStates::Fail);
  EXPECT_TRUE(runner->isDead);
  EXPECT_EQ(State(other), AgentStates::Idle) << "the catch came first in this step";

  const Vector3 before = other->agent->destination();
  // Moves the runner so that a chaser still steering would give itself away by a new destination.
  PlaceRunner({-3, 1.5f, 8});
  Run(10);
  EXPECT_NEAR(Vector3::Distance(other->agent->destination(), before), 0.0f, 0.01f);
  EXPECT_EQ(State(other), AgentStates::Idle);

  // Set by hand in place of the state machine. Steering comes back with Wait, while the runner
  // stays dead and so cannot be caught again.
  gm->gameStates = GameStates::Wait;
  Run(2);
  EXPECT_NEAR(other->agent->destination().z, 8.0f, 0.1f) << "walks up to the dead runner";
  EXPECT_EQ(State(other), AgentStates::Run);
  EXPECT_EQ(gm->gameStates, GameStates::Wait) << "a dead runner is not caught again";
}

TEST_F(AgentChaseTest, AReleasedChaserRunsDownARunnerThatStandsStill) {
  PlaceRunner({1.0f, 1.5f, 20});
  Agent* agent = Chaser({-1.0f, 1.5f, 0});  // 6 m/s
  Release(agent);
  float t = 0.0f;
  // The time limit ends the loop if no catch ever comes, so a broken chase fails the checks below
  // instead of running on.
  while (gm->gameStates == GameStates::Wait && t < 10.0f) {
    engine.RunFrame(kFrame);
    t += kFrame;
  }
  EXPECT_EQ(gm->gameStates, GameStates::Fail);
  EXPECT_TRUE(runner->isDead);
  // The start distance is about 20.1 and the catch comes at 1.25, which leaves 18.85 units or 3.1
  // s at full speed. The window up to 5 s leaves room for getting up to speed.
  EXPECT_GT(t, 2.5f) << "about 19 m at 6 m/s";
  EXPECT_LT(t, 5.0f);
  // Slightly more than 1.25, because the catch is measured in the physics step and navigation can
  // still move the chaser afterwards in the same frame.
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), runnerBody->transform()->position()), 1.3f);
}

}  // namespace

namespace {

TEST_F(AgentChaseTest, SetToEatSendsAChaserAtTheRunnerOutsideThePerStepChase) {
  Agent* agent = Chaser({0, 1.5f, 0});
  agent->isPlayerActive = true;
  // Switched off beforehand, so the checks can tell whether SetToEat turned navigation on.
  agent->agent->SetEnabled(false);
  PlaceRunner({3, 1.5f, 6});

  gm->gameStates = GameStates::Success;
  agent->SetToEat();
  EXPECT_TRUE(agent->isPlayerActive) << "ignored once the level is over";
  EXPECT_FALSE(agent->agent->enabled());

  gm->gameStates = GameStates::Wait;
  agent->SetToEat();
  EXPECT_FALSE(agent->isPlayerActive);
  EXPECT_TRUE(agent->agent->isOnNavMesh());
  EXPECT_EQ(State(agent), AgentStates::Run);
  // The runner is about 6.7 units away, beyond the 4 within which the per-step chase aims straight
  // at it, so x 3 can only come from SetToEat.
  EXPECT_NEAR(agent->agent->destination().x, 3.0f, 0.05f) << "straight at the runner, not along its lane";
  RunSeconds(2.0f);
  // Nearer than the catch distance, which gives the unchanged Wait state below its meaning.
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), runnerBody->transform()->position()), 1.0f);
  EXPECT_EQ(gm->gameStates, GameStates::Wait) << "a released chaser no longer runs the catch test";
}

TEST_F(AgentChaseTest, FallsLetGravityTakeTheChaserWithTheirOwnAnimation) {
  // Both ways of falling have the same effect on navigation and body and differ only in the
  // animation state, so one table covers them.
  struct Case {
    void (Agent::*fall)();
    AgentStates state;
  } cases[] = {{&Agent::FallToVoid, AgentStates::Falling}, {&Agent::SetFallen, AgentStates::Jump}};
  for (const Case& c : cases) {
    Agent* agent = Chaser({0, 1.5f, 0});
    (agent->*c.fall)();
    EXPECT_TRUE(agent->isFallen);
    EXPECT_FALSE(agent->agent->enabled());
    // Gravity does not move a kinematic body, so the fall needs this flag cleared as well as
    // navigation switched off.
    EXPECT_FALSE(agent->rgbd->isKinematic());
    EXPECT_EQ(State(agent), c.state);
    agent->gameObject()->SetActive(false);
  }
}

}  // namespace
