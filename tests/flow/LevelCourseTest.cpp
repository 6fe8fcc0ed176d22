// The real level scene played on its own physics and navigation mesh with small layouts: chasers
// at a gap tile's pit (jump, fall, a Giant), chasers climbing down from roofs onto the course,
// and the runner crossing the pit on its stepping squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "chasers/Agent.h"
#include "content/LevelScene.h"
#include "content/chasers/ChaserPrefab.h"
#include "content/course/GapTilePrefab.h"
#include "course/QuadrantController.h"
#include "flow/GameManager.h"
#include "flow/InGameLevelController.h"
#include "flow/LevelManager.h"
#include "gpuanim/GPUAnimComplexPlayer.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "runner/Player.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStand = LevelScene::kPlatformHeight + kChaserBaseOffset;
constexpr int kGap = LevelScene::kGapTiles[0];
// Tile i covers z from i to i + 1 tile lengths, so adding 0.5 gives its middle. The pit is centred
// there, half its length to either side.
constexpr float kGapMiddle = (static_cast<float>(kGap) + 0.5f) * LevelScene::kTileLength;
constexpr float kPitStart = kGapMiddle - GapTilePrefab::kGapLength * 0.5f;
constexpr float kPitEnd = kGapMiddle + GapTilePrefab::kGapLength * 0.5f;

// Fields not passed in keep the defaults of AgentObjectData.
std::shared_ptr<AgentObjectData> Tuning(AgentHardnessLevel hardness, int radius, int follow, int speed = 8) {
  auto data = std::make_shared<AgentObjectData>();
  data->AgentRadius = radius;
  data->AgentFollowRadius = follow;
  data->AgentMovementSpeed = speed;
  data->agentHardness = hardness;
  return data;
}

// Twenty tiles, the first gap tile among them, and nothing else until a test adds it.
std::shared_ptr<SavedLevelData> Layout() {
  auto L = std::make_shared<SavedLevelData>();
  L->name = "course";
  L->platformQuadCount = 20;
  L->keyPos = {0, 2, 60};
  L->finishlinePos = {0, LevelScene::kPlatformHeight, 154};
  return L;
}
// Raises the count together with the three parallel lists, which must stay equally long.
void AddChaser(SavedLevelData& L, const Vector3& at, const Vector3& euler, std::shared_ptr<const AgentObjectData> data) {
  ++L.agentsCount;
  L.agentsPosition.push_back(at);
  L.agentsRotation.push_back(euler);
  L.agentsData.push_back(std::move(data));
}

// One level scene loaded for a layout, with the run started as the state machine starts it.
struct LevelRig {
  // Declared first, so it is constructed before the constructor body creates any object. The
  // pointers below do not own what they point to and are only valid while this engine lives.
  Engine engine;
  GameManager* gm = nullptr;
  Player* runner = nullptr;
  InGameLevelController* level = nullptr;

  // The order matters: the queue, the manager and its single layout are in place before the load
  // begins, and the runner and chasers are looked up only after it has finished.
  explicit LevelRig(std::shared_ptr<const SavedLevelData> layout) {
    // A fixed seed gives each run the same random sequence.
    Random::InitState(7);
    LevelData::LevelQueueArray = {0};
    LevelData::currentLevelIndex = 0;
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);  // the test drives the state
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->levelDatas = {std::move(layout)};
    LevelScene::Register();
    auto load = SceneManager::LoadSceneAsync(LevelScene::kBuildIndex);
    for (int i = 0; i < 30 && !load->isDone(); ++i) engine.RunFrame(kFrame);
    EXPECT_TRUE(load->isDone());
    engine.RunFrame(kFrame);  // the scene's first frame: chasers start, wake zones move
    level = FindObjectOfType<InGameLevelController>();
    // The test never sets this reference; it is filled in while the scene loads, so it cannot be
    // read earlier.
    runner = gm->playerController.get();
    gm->gameStates = GameStates::Wait;
    for (const Ref<GameObject>& go : gm->agents) go->GetComponent<Agent>()->isPlayerActive = true;
    runner->SetCollider(true);
  }

  // at() throws on a bad index, so a chaser that was not spawned shows up as an exception and not
  // as a stray read.
  Agent* Chaser(size_t i) const { return gm->agents.at(i)->GetComponent<Agent>(); }
  GameObject* Tile(int i) const { return level->platformQuad.at(static_cast<size_t>(i))->gameObject(); }
  // Stands the runner in the middle of the course at `z`; its feet are 0.5 below its root.
  void PlaceRunner(float z) { runner->transform()->SetPosition({0, LevelScene::kPlatformHeight + 0.5f, z}); }
  void Frame() { engine.RunFrame(kFrame); }
};

// Reads the state from the animation being played, which works only while the animation indices
// follow the order of AgentStates.
AgentStates State(const Agent* agent) { return static_cast<AgentStates>(agent->myAnimationPlayer->currentIndex); }
}  // namespace

// The runner waits beyond the pit, on a piece of mesh the chaser has no path to. Catching it
// therefore requires the jump, and the Fail state is the proof that the chase went on after
// landing.
TEST(LevelCourseTest, AGapTileSplitsTheMeshAndAChaserJumpsItsPitFromTheEdgeAndChasesOnTheFarSide) {
  // Radius 3 reaches only the far piece; 6 also reaches the next tile, which is nearer the runner.
  for (int radius : {3, 6}) {
    SCOPED_TRACE("AgentRadius " + std::to_string(radius));
    auto L = Layout();
    AddChaser(*L, {0.5f, LevelScene::kPlatformHeight, kPitStart - 6}, {0, 180, 0}, Tuning(AgentHardnessLevel::Medium, radius, 30));
    LevelRig rig(L);
    // The outer probes lie 1 m from the pit's edges and search only 0.5 m, so neither can pick up
    // mesh from the other side. The middle probe must find nothing at all.
    NavMeshHit before, after, pit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, LevelScene::kPlatformHeight, kPitStart - 1}, 0.5f, before));
    ASSERT_TRUE(NavMesh::SamplePosition({0, LevelScene::kPlatformHeight, kPitEnd + 1}, 0.5f, after));
    EXPECT_NE(before.island, after.island) << "no path across the pit";
    EXPECT_FALSE(NavMesh::SamplePosition({0, LevelScene::kPlatformHeight, kGapMiddle}, 0.5f, pit));

    Agent* chaser = rig.Chaser(0);
    rig.PlaceRunner(kPitEnd + 8);
    chaser->SetAgentActiveToFollow();
    // Zero means no jump yet, so only the first frame of the jump is recorded and later frames do
    // not overwrite it.
    float takeOff = 0.0f;
    // At most 360 frames, six seconds of play, ending early once the runner is caught.
    for (int i = 0; i < 6 * 60 && rig.gm->gameStates != GameStates::Fail; ++i) {
      rig.Frame();
      if (takeOff == 0.0f && State(chaser) == AgentStates::Jump) takeOff = chaser->transform()->position().z;
    }
    // The partial path ends past the edge, over the pit's marker.
    EXPECT_GE(takeOff, kPitStart);
    EXPECT_LT(takeOff, kPitStart + GapTilePrefab::kWalkOverEdge);
    EXPECT_EQ(rig.gm->gameStates, GameStates::Fail) << "the chaser caught the runner beyond the pit";
    const Vector3 at = chaser->transform()->position();
    EXPECT_GT(at.z, kPitEnd);
    EXPECT_NEAR(at.y, kStand, 0.15f);
    EXPECT_FALSE(chaser->isFallen);
  }
}

// The two cases isolate two reasons to fall. In the first the runner stands 20 m past the pit, out
// of a follow radius of 10 from anywhere before it. In the second the runner is only 6 m past and
// well within the radius of 30, so distance cannot be the cause.
TEST(LevelCourseTest, AChaserTooFarBehindTheRunnerAndAGiantFallIntoThePitAndLeaveTheCourse) {
  struct Case {
    const char* what;
    std::shared_ptr<AgentObjectData> tuning;
    float runnerPastPit;
  } cases[] = {
      {"beyond the follow radius", Tuning(AgentHardnessLevel::Medium, 4, 10), 20},
      {"a Giant near the runner", Tuning(AgentHardnessLevel::Giant, 6, 30, 5), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto L = Layout();
    AddChaser(*L, {-0.5f, LevelScene::kPlatformHeight, kPitStart - 4}, {0, 180, 0}, c.tuning);
    LevelRig rig(L);
    Agent* chaser = rig.Chaser(0);
    rig.PlaceRunner(kPitEnd + c.runnerPastPit);
    chaser->SetAgentActiveToFollow();
    bool fell = false;
    float farthest = 0.0f;
    // Ends as soon as the chaser is deactivated; otherwise the time limit ends it and the check on
    // activeSelf fails.
    for (int i = 0; i < 6 * 60 && chaser->gameObject()->activeSelf(); ++i) {
      rig.Frame();
      // Latched, because the falling state is only seen while the chaser drops and has to be
      // remembered until after the loop.
      fell = fell || State(chaser) == AgentStates::Falling;
      farthest = std::max(farthest, chaser->transform()->position().z);
    }
    EXPECT_TRUE(fell);
    EXPECT_FALSE(chaser->gameObject()->activeSelf()) << "dropped below -10 and removed";
    EXPECT_LT(farthest, kPitEnd) << "it never reached the far side";
    EXPECT_NE(rig.gm->gameStates, GameStates::Fail);
  }
}

// Follows one chaser through four stages in order: waiting on the roof, waking and crawling,
// landing on the mesh, and catching the runner. Mirrored buildings at different heights check that
// both the side and the drop are handled.
TEST(LevelCourseTest, AChaserOnARoofClimbsDownTheFrontOntoTheCourseAndChases) {
  struct Case {
    const char* what;
    Vector3 building, euler, roof;
  } cases[] = {
      {"left, high roof", {-LevelScene::kRoofCrawlerBuildingX, 0, 60}, {0, 90, 0}, {0, 5, -2.5f}},
      {"right, low roof", {LevelScene::kRoofCrawlerBuildingX, 0, 60}, {0, 270, 0}, {0, 3, -2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto L = Layout();
    L->buildingsPos = {c.building};
    L->buildingRot = {c.euler};
    L->buildingCrawlLocalPos = {c.roof};
    // Converts the ledge, given relative to the building, into the chaser's position and rotation
    // in the world, which is what a layout stores for chasers.
    const LevelScene::Placement on = LevelScene::RoofCrawler(c.building, c.euler, c.roof);
    AddChaser(*L, on.position, on.euler, Tuning(AgentHardnessLevel::Medium, 4, 14));
    LevelRig rig(L);
    Agent* chaser = rig.Chaser(0);
    rig.Frame();
    ASSERT_NEAR(chaser->transform()->position().y, c.roof.y + kChaserBaseOffset, 0.15f) << "waits on the roof";

    // Its activation zone lies on the course, some way past it.
    rig.PlaceRunner(on.position.z + 10);
    bool crawled = false;
    for (int i = 0; i < 60 && !crawled; ++i) {
      rig.Frame();
      crawled = State(chaser) == AgentStates::Crawl;
    }
    ASSERT_TRUE(crawled) << "woken and climbing down";
    // isFallen marks a climb still in progress, so the landing position is read only once it
    // clears. The limit is four seconds.
    for (int i = 0; i < 4 * 60 && chaser->isFallen; ++i) rig.Frame();
    ASSERT_FALSE(chaser->isFallen);
    const Vector3 landed = chaser->transform()->position();
    EXPECT_LT(std::fabs(landed.x), 2.5f) << "on the course, inside its walkable part";
    EXPECT_FLOAT_EQ(landed.y, 1.538952f);
    EXPECT_TRUE(chaser->agent->isOnNavMesh());

    for (int i = 0; i < 4 * 60 && rig.gm->gameStates != GameStates::Fail; ++i) rig.Frame();
    EXPECT_EQ(rig.gm->gameStates, GameStates::Fail) << "it ran the runner down";
  }
}

// The layout has no chasers, so nothing can end the run while the runner crosses.
TEST(LevelCourseTest, TheRunnerCrossesThePitOnItsSteppingSquaresAtItsOwnHeight) {
  LevelRig rig(Layout());
  auto* pit = rig.Tile(kGap)->GetComponentInChildren<QuadrantController>();
  ASSERT_NE(pit, nullptr);
  rig.PlaceRunner(kPitStart - 6);
  rig.runner->SetRun();
  Transform* body = rig.runner->player;
  // Taken before the first frame and compared exactly on each one, so even a slight dip over the
  // pit fails.
  const float height = body->position().y;
  int inside = 0;
  for (int i = 0; i < 2 * 60; ++i) {
    rig.Frame();
    const float z = body->position().z;
    const std::string where = "runner at z " + std::to_string(z);
    ASSERT_EQ(body->position().y, height) << where;
    // The steps must show and the mask hide inside the pit, and the reverse outside it. Half a
    // metre either side of each edge is left unchecked, so the exact moment of the switch is not
    // fixed.
    if (z > kPitStart + 0.5f && z < kPitEnd - 0.5f) {
      ++inside;
      EXPECT_TRUE(pit->Steps->activeSelf()) << where;
      EXPECT_FALSE(pit->Mask->activeSelf()) << where;
    } else if (z < kPitStart - 0.5f || z > kPitEnd + 0.5f) {
      EXPECT_FALSE(pit->Steps->activeSelf()) << where;
      EXPECT_TRUE(pit->Mask->activeSelf()) << where;
    }
  }
  EXPECT_GT(body->position().z, kPitEnd + 3);
  // Makes sure the checks inside the pit really ran; a runner that skipped over it in a few frames
  // would otherwise pass.
  EXPECT_GE(inside, 5);
  EXPECT_TRUE(rig.Tile(kGap)->GetComponent<Animator>()->GetBool("Action")) << "the tile reacts as a plain one does";
}
