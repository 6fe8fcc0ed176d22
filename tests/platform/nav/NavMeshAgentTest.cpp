// Agents walking the baked mesh: paths, partial paths, braking, facing, switching off and on.
#include <cmath>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavigationSystem.h"

namespace {

// Gives these tests a suite name of their own and serves as base for the switching tests below.
class NavMeshAgentTest : public NavTest {};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleToItsDestination) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The wall covers x from -6 to 6 on a floor that reaches 10, so the straight line is blocked and
  // there is a way round at both ends.
  Box("Wall", {0, 1, 0}, {12, 2, 1});
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, 0, -6});
  const Vector3 goal{0, 0, 6};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_NEAR(agent->destination().z, 6.0f, 0.05f);

  // 15 s of frames. The way round a wall end is a little over 17 m, about 5 s at 3.5 m/s, so there
  // is ample time to brake and settle.
  for (int frame = 0; frame < 15 * 60; ++frame) {
    engine.RunFrame(kFrame);
    const Vector3 p = At(agent);
    // Tests the agent's centre against the wall's own footprint on every frame, so even a brief
    // cut through a corner fails.
    ASSERT_FALSE(std::fabs(p.x) < 6.0f && std::fabs(p.z) < 0.5f) << "walked through the wall at " << p;
    ASSERT_LE(agent->velocity().magnitude(), agent->speed + 0.01f);
  }
  EXPECT_LT(Flat(At(agent), goal), 0.2f);
  EXPECT_NEAR(At(agent).y, 0.0f, 0.1f);
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 0.2f);
}

// Tile A ends at z = 5 and B begins at z = 9. The goal on B is accepted although no path leads
// there, and the agent goes as far as A allows.
TEST_F(NavMeshAgentTest, UnreachableDestinationStopsAtTheNearestEdge) {
  Tile("A", 0.0f);
  Tile("B", 14.0f);
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({-1, kTop, -3});
  ASSERT_TRUE(agent->SetDestination({1, kTop, 14}));
  Run(6.0f);
  const Vector3 p = At(agent);
  // The agent stops at the goal's x, on the edge closest to the goal, not straight ahead of where
  // it started.
  EXPECT_NEAR(p.x, 1.0f, 0.3f);
  EXPECT_GT(p.z, 3.8f);
  EXPECT_LT(p.z, 5.0f) << "stays on its own tile";
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

// A new destination arrives on every frame, so replanning must not bring the agent to a halt each
// time.
TEST_F(NavMeshAgentTest, ChasingAMovingTargetFollowsItAcrossPolygons) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 40});
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, 0, -15});
  agent->speed = 5.0f;
  Vector3 target{-3, 0, -10};
  for (int frame = 0; frame < 8 * 60; ++frame) {
    // The target moves at about 3 m/s for 6 s, then rests for the last 2 s so that the agent, at 5
    // m/s, can close the gap.
    if (frame < 6 * 60) target = target + Vector3(0.01f, 0, 3.0f * kFrame);  // slower than the agent
    ASSERT_TRUE(agent->SetDestination(target));
    engine.RunFrame(kFrame);
  }
  EXPECT_LT(Flat(At(agent), target), 0.3f);
}

// The goal is at z = 6, so a stopping distance of 2 puts the agent at rest near z = 4. Those 12 m
// take about 3.5 s of the 8.
TEST_F(NavMeshAgentTest, BrakesToRestAtTheStoppingDistance) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, 0, -8});
  agent->stoppingDistance = 2.0f;
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  Run(8.0f);
  EXPECT_NEAR(6.0f - At(agent).z, 2.0f, 0.3f);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

// The agent starts out facing +z and walks toward +x, so it has 90 degrees to turn.
TEST_F(NavMeshAgentTest, FacingTurnsTowardTheWalkAtTheAngularSpeed) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({-8, 0, 0});
  agent->angularSpeed = 90.0f;
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  Run(0.5f);
  const float turned = Vector3::Angle(agent->transform()->forward(), Vector3::forward());
  EXPECT_GT(turned, 20.0f);
  // Half a second at 90 degrees per second allows 45 degrees, plus one for rounding.
  EXPECT_LE(turned, 45.0f + 1.0f);
  Run(2.0f);
  // 2.5 s in all is well beyond the 1 s that the full turn needs. The check on y below makes sure
  // that the agent turned by yaw alone.
  EXPECT_GT(Vector3::Dot(agent->transform()->forward(), Vector3::right()), 0.99f);
  EXPECT_NEAR(agent->transform()->forward().y, 0.0f, 1e-4f);
}

// The two ways an agent can stop running, which must behave alike.
enum class SwitchOff { DisableAgent, DeactivateObject };

class NavMeshAgentSwitchTest : public NavMeshAgentTest, public ::testing::WithParamInterface<SwitchOff> {
 protected:
  // Reads the way from the test parameter, so it can be called only from a running TEST_P body.
  static void Set(NavMeshAgent* agent, bool on) {
    if (GetParam() == SwitchOff::DisableAgent) {
      agent->SetEnabled(on);
    } else {
      agent->gameObject()->SetActive(on);
    }
  }
};

// An agent that is off must refuse orders and write nothing to its transform, even with a walk
// under way.
TEST_P(NavMeshAgentSwitchTest, SwitchedOffAgentLeavesItsTransformAlone) {
  Tile("A", 0.0f);
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, kTop, -4});
  ASSERT_TRUE(agent->SetDestination({0, kTop, 4}));
  Run(0.5f);
  Set(agent, false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, kTop, 4}));
  const Vector3 stopped = At(agent);
  const Quaternion facing = agent->transform()->rotation();
  Run(2.0f);
  // Compared exactly, since even a tiny correction would mean that something still writes the
  // transform.
  EXPECT_EQ(At(agent), stopped);
  EXPECT_EQ(agent->transform()->rotation(), facing);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_P(NavMeshAgentSwitchTest, SwitchedOnAgainItStartsWhereItWasPut) {
  Tile("A", 0.0f);
  Tile("B", 14.0f);
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, kTop, -4});
  ASSERT_TRUE(agent->SetDestination({0, kTop, 4}));
  Run(0.5f);
  // A jump over the gap, moved by hand while the agent is off.
  Set(agent, false);
  // z = 12 lies on B, and the 4 cm lift means the agent has to find the mesh slightly below it.
  agent->transform()->SetPosition({2, kTop + 0.04f, 12});
  Set(agent, true);
  // Holds right after switching on, before any frame has run.
  ASSERT_TRUE(agent->isOnNavMesh());
  Run(1.0f);
  // The earlier goal on A must be forgotten, or the agent would set off toward B's near edge. The
  // 6 cm limit leaves room for the 4 cm lift, whether or not it is kept.
  EXPECT_LT(Vector3::Distance(At(agent), {2, kTop, 12}), 0.06f) << "no destination after switching on";
  ASSERT_TRUE(agent->SetDestination({2, kTop, 17}));
  Run(3.0f);
  EXPECT_LT(Flat(At(agent), {2, kTop, 17}), 0.2f);
}

// Runs each TEST_P above once for each way of switching off.
INSTANTIATE_TEST_SUITE_P(Ways, NavMeshAgentSwitchTest,
                         ::testing::Values(SwitchOff::DisableAgent, SwitchOff::DeactivateObject));

TEST_F(NavMeshAgentTest, MovedByHandWhileOnItWalksOnFromThere) {
  Tile("A", 0.0f);
  Tile("B", 14.0f);
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* agent = Agent({0, kTop, -4});
  ASSERT_TRUE(agent->SetDestination({0, kTop, 4}));
  Run(0.5f);
  // z = 10 is on B, while the goal at z = 4 is on A. The agent must take up its new place and not
  // be pulled back across the gap.
  agent->transform()->SetPosition({0, kTop, 10});
  Run(3.0f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(At(agent).z, 9.5f) << "stays on the tile it was put on";
  EXPECT_LT(At(agent).z, 10.5f);

  ASSERT_TRUE(agent->Warp({1, kTop, -2}));
  EXPECT_LT(Vector3::Distance(At(agent), {1, kTop, -2}), 0.05f);
  // z = 7 is the middle of the gap. A refused Warp leaves the agent where it was, as the next
  // check shows.
  EXPECT_FALSE(agent->Warp({0, kTop, 7})) << "the gap";
  EXPECT_LT(Vector3::Distance(At(agent), {1, kTop, -2}), 0.05f);
}

TEST_F(NavMeshAgentTest, AgentWithNoMeshWithinReachStaysOffIt) {
  Tile("A", 0.0f);
  Tile("B", 14.0f);
  ASSERT_TRUE(NavMesh::Bake());
  // In turn: in the gap, 4 m above the tile, 6 m beside its edge, and 3 m below its top.
  const Vector3 places[] = {{0, kTop, 7}, {0, kTop + 4.0f, 0}, {9, kTop, 0}, {0, kTop - 3.0f, 0}};
  for (const Vector3& at : places) {
    NavMeshAgent* agent = Agent(at);
    EXPECT_FALSE(agent->isOnNavMesh()) << at;
    EXPECT_FALSE(agent->SetDestination({0, kTop, 0})) << at;
    Run(0.5f);
    // An agent that finds no mesh is not snapped or dropped; it keeps the exact position it was
    // given.
    EXPECT_EQ(At(agent), at);
    // Off the mesh, the destination reads back as the agent's own position.
    EXPECT_EQ(agent->destination(), at);
  }
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowd) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshAgent* first = Agent({-2, 0, -5});
  NavMeshAgent* second = Agent({2, 0, -5});
  ASSERT_TRUE(first->SetDestination({-2, 0, 5}));
  ASSERT_TRUE(second->SetDestination({2, 0, 5}));
  Run(0.5f);
  // Removed in mid-walk, so the crowd has to let go of it while the second agent goes on. first
  // must not be used after this.
  Object::Destroy(first->gameObject());
  Run(4.0f);
  EXPECT_LT(Flat(At(second), {2, 0, 5}), 0.2f);
}

TEST_F(NavMeshAgentTest, CrowdHoldsThreeHundredAgents) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  ASSERT_TRUE(NavMesh::Bake());
  std::vector<NavMeshAgent*> agents;
  // 20 columns 2.2 m apart and 15 rows 2.5 m apart: x runs from -22 to 19.8 and z from -22 to 13,
  // all on the floor.
  for (int i = 0; i < 300; ++i) agents.push_back(Agent({-22.0f + 2.2f * (i % 20), 0, -22.0f + 2.5f * (i / 20)}));
  for (NavMeshAgent* agent : agents) ASSERT_TRUE(agent->isOnNavMesh());
  for (NavMeshAgent* agent : agents) ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
  Run(0.5f);
}

TEST_F(NavMeshAgentTest, AFullCrowdGrowsAndTheAgentsInItWalkOnTowardTheirGoals) {
  Box("Floor", {0, -0.5f, 0}, {120, 1, 120});
  ASSERT_TRUE(NavMesh::Bake());
  const Vector3 goal{0, 0, 55};
  // Places agents on a grid 57 wide with 2 m spacing, numbered through from first. The late group
  // starts at 300, where the early one ended, so no two share a spot.
  auto line = [&](int first, int count) {
    std::vector<NavMeshAgent*> out;
    for (int i = first; i < first + count; ++i) out.push_back(Agent({-57.0f + 2.0f * static_cast<float>(i % 57), 0, -57.0f + 2.0f * static_cast<float>(i / 57)}));
    return out;
  };
  std::vector<NavMeshAgent*> early = line(0, 300);
  for (NavMeshAgent* agent : early) ASSERT_TRUE(agent->SetDestination(goal));
  Run(0.25f);
  std::vector<float> before;
  // Distances are taken while the early agents are already walking and before the crowd has to
  // grow.
  for (NavMeshAgent* agent : early) before.push_back(Flat(At(agent), goal));
  // Past twice the first capacity, so the crowd grows more than once while agents walk.
  std::vector<NavMeshAgent*> late = line(300, 2 * NavigationSystem::kInitialAgents + 100);
  for (NavMeshAgent* agent : late) ASSERT_TRUE(agent->isOnNavMesh()) << "every agent joins";
  for (NavMeshAgent* agent : late) ASSERT_TRUE(agent->SetDestination(goal));
  // Checked again for the early agents, since growing must not drop those already in the crowd.
  for (NavMeshAgent* agent : early) ASSERT_TRUE(agent->isOnNavMesh());
  Run(0.25f);
  for (size_t i = 0; i < early.size(); ++i) {
    // Each must gain over 0.3 m in 0.25 s; at 3.5 m/s the most possible is about 0.9 m. An agent
    // that lost its goal or had to be ordered again would fall short.
    EXPECT_LT(Flat(At(early[i]), goal), before[i] - 0.3f) << "agent " << i << " walks on toward its goal";
  }
  int walking = 0;
  for (NavMeshAgent* agent : late) walking += agent->velocity().magnitude() > 0.5f ? 1 : 0;
  // Nine in ten is enough, because agents in a dense grid may hold each other up for a moment.
  EXPECT_GT(walking, static_cast<int>(late.size()) * 9 / 10);
}

// Same inputs, same motion: nothing reads a clock or an unseeded source.
std::vector<Vector3> ChaseOnce() {
  // Each call has an engine of its own that ends with the call, so nothing carries over into the
  // second run.
  Engine engine;
  auto box = [](const Vector3& c, const Vector3& s) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(c);
    go->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(), s);
  };
  box({0, -0.5f, 0}, {12, 1, 40});
  box({0, 1, 0}, {6, 2, 1});
  NavMesh::Bake();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Agent");
    // Five columns and four rows, 2 m apart, starting behind the box at z = 0 that the agents have
    // to walk round.
    go->transform()->SetPosition({-4.5f + (i % 5) * 2.0f, 0, -18.0f + (i / 5) * 2.0f});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  Vector3 target{0, 0, 2};
  for (int frame = 0; frame < 240; ++frame) {
    // 0.05 m per frame is 3 m/s, so the target goes from z = 2 to z = 14 in 240 frames and stays
    // on the floor.
    target.z += 0.05f;
    if (frame % 2 == 0) {
      for (NavMeshAgent* agent : agents) agent->SetDestination(target);
    }
    engine.RunFrame(1.0f / 60.0f);
  }
  std::vector<Vector3> out;
  for (NavMeshAgent* agent : agents) out.push_back(agent->transform()->position());
  return out;
}

TEST(NavMeshDeterminismTest, SameInputsGiveTheSameMotion) {
  const std::vector<Vector3> first = ChaseOnce();
  const std::vector<Vector3> second = ChaseOnce();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality, because a tolerance would hide a small dependence on time or memory layout.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // Two runs in which nobody moved would also be equal. The first agent starts at z = -18, so
  // passing -10 proves a real walk.
  EXPECT_GT(first[0].z, -10.0f) << "the agents did chase";
}

}  // namespace
