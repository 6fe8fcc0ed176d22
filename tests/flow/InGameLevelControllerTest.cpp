// Level assembly on small pools of the real prefabs: which pool object takes which entry of the
// layout, what is switched on and off, and what GameManager holds when the traps appear.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "chasers/Agent.h"
#include "content/chasers/ChaserPrefab.h"
#include "content/course/TrapPrefabs.h"
#include "content/runner/PartBuilder.h"
#include "course/RotatingTrapController.h"
#include "flow/GameManager.h"
#include "flow/InGameLevelController.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "runner/Player.h"
#include "shared/AgentObjectData.h"

namespace {
// Records whether the runner was with GameManager when its trap came on.
class RunnerSeenOnEnable : public Behaviour {
 public:
  // Also stays false if the trap is never enabled, so true proves both that it came on and that
  // the runner was already known.
  bool runnerKnown = false;
  void OnEnable() override { runnerKnown = GameManager::Instance()->playerController != nullptr; }
};

// Most pools are larger than Layout needs, so leftovers can be checked: four chasers for two, six
// tiles for three, two rotators for one and two buildings for one. The Door1 pool fits exactly, so
// one more Door1 overruns it. No test runs a frame; they see what waking the controller alone
// leaves behind.
class InGameLevelControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Queue and index both select layout 0, the single entry that Assemble puts in levelDatas.
    LevelData::LevelQueueArray = {0};
    LevelData::currentLevelIndex = 0;
    // Comes back as gm->platformAnimatorIndex once the level is assembled.
    LevelData::selectedThemeIndex = 3;
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    runner = GameObject::Create("Runner")->AddComponent<Player>();
    tuning = std::make_shared<AgentObjectData>();

    PrefabScope scope;
    for (int i = 0; i < 4; ++i) agents.push_back(Pooled(BuildChaser(nullptr, runner->gameObject(), nullptr)->gameObject()));
    for (int i = 0; i < 6; ++i) tiles.push_back(Tile(i));
    for (int i = 0; i < 2; ++i) {
      rotators.push_back(Pooled(TrapPrefabs::Rotator(nullptr, parts)));
      doors.push_back(Pooled(TrapPrefabs::Door1(nullptr, parts)));
      // Added after Pooled has switched the rotator off, so OnEnable first runs when assembly
      // switches it on and not here during set-up.
      probes.push_back(rotators.back()->gameObject()->AddComponent<RunnerSeenOnEnable>());
    }
    for (int i = 0; i < 2; ++i) {
      GameObject* building = GameObject::Create("Building");
      // Child order matters: Street is child 0 and Roof child 1, and the layout's crawl position
      // is applied to child 1.
      GameObject::Create("Street", building->transform());
      GameObject::Create("Roof", building->transform());
      buildings.push_back(Pooled(building));
    }
    key = GameObject::Create("Key")->transform();
    finish = GameObject::Create("FinishLine")->transform();
  }

  static Transform* Pooled(GameObject* go) {
    // Pool objects start switched off, so one found active after assembly was switched on by it.
    go->SetActive(false);
    return go->transform();
  }
  // Tiles 4 and 5 start active, as a previous arrangement might have left them.
  static Transform* Tile(int i) {
    GameObject* tile = GameObject::Create("PlatformQuad");
    // Tiles are spaced 8 apart, equal to their z scale: tile 0 is centred at 4, tile 1 at 12, tile
    // 5 at 44.
    tile->transform()->SetPosition({0, 1.0f, 8.0f * static_cast<float>(i) + 4.0f});
    tile->transform()->SetLocalScale({6, 1, 8});
    tile->AddComponent<NavMeshSourceTag>();
    tile->SetActive(i >= 4);
    return tile->transform();
  }

  // A layout of three tiles, two chasers, the traps Door1, Rotator, Door1 and one building.
  std::shared_ptr<SavedLevelData> Layout() {
    auto L = std::make_shared<SavedLevelData>();
    L->name = "test";
    L->agentsCount = 2;
    L->agentsPosition = {{-1, 1.5f, 10}, {1, 1.5f, 12}};
    L->agentsRotation = {{0, 180, 0}, {0, 90, 0}};
    L->agentsData = {tuning, tuning};
    L->trapCount = 3;
    // Position, rotation and type run parallel, one entry per trap, while the speed lists count
    // within one kind. Trap 2 is the second Door1 and takes door1TurnSpeed[1], which is -40.
    L->trapPosition = {{-1.5f, 1.5f, 6}, {0, 1.5f, 12}, {1.5f, 1.5f, 18}};
    L->trapRotation = {{0, 0, 0}, {0, 45, 0}, {0, 90, 0}};
    L->trapTypes = {TrapType::Door1, TrapType::Rotator, TrapType::Door1};
    L->door1TurnSpeed = {65, -40};
    L->rotatorTurnSpeed = {90};
    L->platformQuadCount = 3;
    L->buildingsPos = {{-9, 0, 12}};
    L->buildingRot = {{0, 90, 0}};
    L->buildingCrawlLocalPos = {{0, 5, -2.5f}};
    L->keyPos = {0, 2, 9};
    L->finishlinePos = {0, 1.5f, 22};
    L->isKeyActive = false;
    return L;
  }

  void Assemble(const std::shared_ptr<SavedLevelData>& layout) {
    // Replaces the whole list, so index 0 is the layout under test.
    levels->levelDatas = {layout};
    // Assembly runs as the object wakes; an inactive object lets the fields be set first.
    GameObject* go = GameObject::Create("InGameLevelController");
    go->SetActive(false);
    auto* level = go->AddComponent<InGameLevelController>();
    level->agents = agents;
    level->buildings = buildings;
    level->platformQuad = tiles;
    level->key = key;
    level->finishline = finish;
    // Of the trap pools just these two are filled, so a layout given to Assemble can hold no other
    // trap kinds.
    level->rotator = rotators;
    level->door1side = doors;
    level->player = runner;
    // Assembly finishes inside this call. Tests can therefore check results as soon as Assemble
    // returns, and an exception from assembly reaches the caller.
    go->SetActive(true);
  }

  // Declared before the other members, so it exists before SetUp creates the first object and
  // outlives them on destruction.
  Engine engine;
  PartBuilder parts;
  GameManager* gm = nullptr;
  LevelManager* levels = nullptr;
  Player* runner = nullptr;
  std::shared_ptr<AgentObjectData> tuning;
  std::vector<Transform*> agents, tiles, rotators, doors, buildings;
  std::vector<RunnerSeenOnEnable*> probes;
  Transform* key = nullptr;
  Transform* finish = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  // Compares the distance between the points, so one tolerance covers all three axes; the message
  // prints the actual value.
  EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, 1e-4f) << "(" << a.x << ", " << a.y << ", " << a.z << ")";
}
}  // namespace

TEST_F(InGameLevelControllerTest, EachTrapKindCountsItsOwnPoolAndParameters) {
  Assemble(Layout());
  ExpectNear(doors[0]->position(), {-1.5f, 1.5f, 6});
  // The second door takes trap 2, not trap 1: the Rotator in between advances its own pool's count
  // and leaves the doors' count alone.
  ExpectNear(doors[1]->position(), {1.5f, 1.5f, 18});
  ExpectNear(rotators[0]->position(), {0, 1.5f, 12});
  EXPECT_NEAR(rotators[0]->eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(doors[0]->GetComponent<RotatingTrapController>()->rotationSpeed, 65.0f);
  EXPECT_FLOAT_EQ(doors[1]->GetComponent<RotatingTrapController>()->rotationSpeed, -40.0f);
  EXPECT_FLOAT_EQ(rotators[0]->GetComponent<RotatingTrapController>()->rotationSpeed, 90.0f);
  EXPECT_TRUE(doors[0]->gameObject()->activeSelf() && doors[1]->gameObject()->activeSelf() && rotators[0]->gameObject()->activeSelf());
  EXPECT_FALSE(rotators[1]->gameObject()->activeSelf()) << "unused pool objects stay as they were";
}

TEST_F(InGameLevelControllerTest, OnlyTheLayoutsTilesStayActive) {
  Assemble(Layout());
  // Covers both directions: tiles 0 to 2 start inactive and must come on, tiles 4 and 5 start
  // active and must go off, and tile 3 stays off.
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->gameObject()->activeSelf(), i < 3) << "tile " << i;
}

TEST_F(InGameLevelControllerTest, ChasersArePlacedTunedAndHandedOverExactly) {
  Assemble(Layout());
  ASSERT_EQ(gm->agents.size(), 2u) << "the pool holds four, the layout asks for two";
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(gm->agents[i].get(), agents[i]->gameObject());
    EXPECT_TRUE(agents[i]->gameObject()->activeSelf());
    // Compares pointers: both chasers must share the layout's tuning record and not hold copies.
    EXPECT_EQ(agents[i]->GetComponent<Agent>()->objectData, tuning);
  }
  ExpectNear(agents[1]->position(), {1, 1.5f, 12});
  EXPECT_NEAR(agents[1]->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(agents[2]->gameObject()->activeSelf());
}

TEST_F(InGameLevelControllerTest, KeyFinishAndBuildingsFollowTheLayout) {
  // Switched on first, so that finding it off later is the work of assembly.
  key->gameObject()->SetActive(true);
  Assemble(Layout());
  EXPECT_FALSE(key->gameObject()->activeSelf()) << "a layout without a key hides it";
  ExpectNear(key->position(), {0, 2, 9});
  ExpectNear(finish->position(), {0, 1.5f, 22});
  ExpectNear(buildings[0]->position(), {-9, 0, 12});
  // The local position is as authored, although the building itself is turned by 90 degrees and
  // moved.
  ExpectNear(buildings[0]->GetChild(1)->localPosition(), {0, 5, -2.5f});
  EXPECT_TRUE(buildings[0]->gameObject()->activeSelf());
  EXPECT_FALSE(buildings[1]->gameObject()->activeSelf());
}

TEST_F(InGameLevelControllerTest, TheRunnerIsHandedOverBeforeTheTrapsAndTheLevelIsReady) {
  Assemble(Layout());
  // probes[0] sits on rotators[0], the one rotator this layout uses. probes[1] is not enabled and
  // would tell nothing.
  EXPECT_TRUE(probes[0]->runnerKnown);
  EXPECT_EQ(gm->playerController.get(), runner);
  EXPECT_EQ(gm->gameStates, GameStates::Start);
  EXPECT_EQ(gm->platformAnimatorIndex, 3);
}

TEST_F(InGameLevelControllerTest, APoolShorterThanTheLayoutStopsAssemblyBeforeStart) {
  auto L = Layout();
  // The count and all parallel lists grow together, including the speed, so the layout itself
  // stays consistent and the pool is the one thing too short: the third Door1 asks for index 2 of
  // two doors.
  L->trapCount = 4;
  L->trapPosition.push_back({0, 1.5f, 20});
  L->trapRotation.push_back({0, 0, 0});
  L->trapTypes.push_back(TrapType::Door1);
  L->door1TurnSpeed.push_back(10);
  EXPECT_THROW(Assemble(L), std::out_of_range);
  // Start is the signal that the level is ready, so it must not be set when assembly breaks off
  // halfway.
  EXPECT_NE(gm->gameStates, GameStates::Start);
}
