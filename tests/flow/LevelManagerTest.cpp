// Loading the level scene behind the loading screen, on the real main and level scenes: the
// bar follows the load, the progress record picks the layout, and every reload leaves exactly
// one level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/LevelScene.h"
#include "content/MainScene.h"
#include "flow/InGameLevelController.h"
#include "flow/LayoutFile.h"
#include "flow/LayoutLimits.h"
#include "flow/LayoutPools.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LoadingScreen.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Drives level loading frame by frame through a fixture: Boot loads the main scene and finds the
// level manager and loading screen, then RunUntilLoaded steps the engine until that screen hides.
// A test picks a layout by writing the static LevelData::currentLevelIndex and then calling
// LevelSuccess or LevelFail, which start the next load. Tests that edit layouts copy the assets
// and set RUNAWAY_ASSETS_DIR before Boot, because the layouts are read during it. The last test
// uses a bare manager without the fixture.
constexpr float kFrame = 1.0f / 60.0f;
// One second of game time. A load that never finishes stops here, and the test's check that the
// screen is hidden then fails.
constexpr int kEnoughFrames = 60;

class LevelLoading : public TempFolderTest {
 protected:
  // The preferences are opened in the test's own folder before a scene loads, so saved progress
  // from elsewhere doesn't decide which layout comes first.
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    MainScene::Register();
  }
  // The variable is cleared even after a failed assert, or a later test in the same process would
  // look for assets in this test's folder.
  void TearDown() override {
    PlayerPrefs::Close();
    ::unsetenv("RUNAWAY_ASSETS_DIR");
  }

  void Boot() {
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    levels = LevelManager::Instance();
    screen = FindObjectOfType<LoadingScreen>(true);
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(screen, nullptr);
  }
  bool ScreenShown() const { return screen->gameObject()->activeSelf(); }
  // A copy of the assets folder in the test's folder, to edit before the game reads it.
  fs::path CopiedAssets() const {
    // Call this before RUNAWAY_ASSETS_DIR is set, while Root() still gives the folder to copy
    // from.
    const fs::path assets = dir / "assets";
    fs::copy(AssetPaths::Root(), assets, fs::copy_options::recursive);
    return assets;
  }
  // A missing or malformed file makes parse throw, which the test framework reports as a failure.
  static nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
  // Runs frames until the loading screen hides; the bar's fill after each frame.
  std::vector<float> RunUntilLoaded() {
    std::vector<float> fills;
    // The check for an empty list makes at least one frame run even when the screen is hidden at
    // the call. The last entry is the fill in the frame that hid the screen, or in the last frame
    // allowed.
    for (int i = 0; i < kEnoughFrames && (fills.empty() || ScreenShown()); ++i) {
      engine.RunFrame(kFrame);
      fills.push_back(levels->barFront->fillAmount);
    }
    return fills;
  }
  // A scene that is still loading is counted too, so a leftover second load shows up here.
  int LevelScenesLoaded() const {
    int n = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) n += SceneManager::GetSceneAt(i)->buildIndex() == 1 ? 1 : 0;
    return n;
  }
  // The pointer is meant for identity checks against GetCurrentLevelData(). An index out of range
  // throws.
  const SavedLevelData* Layout(int index) const { return levels->levelDatas.at(static_cast<size_t>(index)).get(); }

  Engine engine;
  // Both pointers are null until Boot finds the objects, which belong to the main scene.
  LevelManager* levels = nullptr;
  LoadingScreen* screen = nullptr;
};
}  // namespace

TEST_F(LevelLoading, FirstStartShowsTheScreenWhileTheBarRisesToOneThenTheFirstLayoutIsPlayed) {
  Boot();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(ScreenShown());
  EXPECT_EQ(levels->barFront->fillAmount, 0.0f) << "the first frame asks for the level and starts the bar at 0";
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "the level scene is loading";
  EXPECT_FALSE(SceneManager::GetSceneAt(1)->isLoaded());

  std::vector<float> fills = RunUntilLoaded();
  ASSERT_FALSE(ScreenShown()) << "the loading screen hides once the level is in";
  // Two values strictly between 0 and 1 plus the final 1 need at least three frames.
  ASSERT_GE(fills.size(), 3u);
  EXPECT_EQ(fills.back(), 1.0f);
  EXPECT_GT(fills.front(), 0.0f);
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
  int between = 0;
  // The comparison adds 1 for a fill strictly between 0 and 1, so a bar that jumps from 0 to 1
  // leaves the count at 0.
  for (float f : fills) between += f > 0.0f && f < 1.0f;
  EXPECT_GE(between, 2) << "the bar follows the build steps, not just 0 then 1";

  ASSERT_EQ(levels->levelDatas.size(), 30u);
  EXPECT_EQ(&levels->GetCurrentLevelData(), Layout(0));
  ASSERT_NE(levels->currentLevelScene, nullptr);
  EXPECT_TRUE(levels->currentLevelScene->isLoaded());
  // The main scene stays loaded at index 0, which puts the level scene at index 1.
  EXPECT_EQ(levels->currentLevelScene, SceneManager::GetSceneAt(1));
  EXPECT_EQ(LevelScenesLoaded(), 1);
}

TEST_F(LevelLoading, TheNextLoadTakesTheLayoutTheRecordPointsAt) {
  struct Case {
    int position;
    bool won;
    int layout;
  };
  Boot();
  RunUntilLoaded();
  // A win at 5 moves on to layout 6 and a loss there plays 5 again. A win at 59 comes round to
  // layout 0, and a loss at 0 stays on it.
  for (Case c : {Case{5, true, 6}, Case{5, false, 5}, Case{59, true, 0}, Case{0, false, 0}}) {
    LevelData::currentLevelIndex = c.position;
    const Scene* before = levels->currentLevelScene;
    if (c.won) {
      // The record moves first, since LevelSuccess asks for a load but the layout comes from the
      // record: without this call position 5 would give layout 5 again.
      LevelData::PassLevel();
      levels->LevelSuccess();
    } else {
      levels->LevelFail();
    }
    EXPECT_TRUE(ScreenShown());
    RunUntilLoaded();
    std::string what = "position " + std::to_string(c.position) + (c.won ? " won" : " lost");
    EXPECT_FALSE(ScreenShown()) << what;
    EXPECT_EQ(&levels->GetCurrentLevelData(), Layout(c.layout)) << what;
    EXPECT_NE(levels->currentLevelScene, before) << what << ": a fresh copy";
    // The old Scene object is still read after its level has been replaced, so unloading a scene
    // must not free it at once.
    EXPECT_FALSE(before->isLoaded()) << what;
    EXPECT_EQ(LevelScenesLoaded(), 1) << what;
    EXPECT_EQ(SceneManager::sceneCount(), 2) << what;
  }
}

TEST_F(LevelLoading, TheLevelSceneHoldsACourseOfTilesEndToEndAlongZ) {
  Boot();
  RunUntilLoaded();
  std::vector<float> starts;
  for (GameObject* root : levels->currentLevelScene->GetRootGameObjects()) {
    // Root objects without a direct child of this name are passed over, so the starts come from
    // the tile pool alone.
    Transform* pool = root->transform()->Find("PlatformQuads");
    if (!pool) continue;
    for (Transform* tile : pool->children()) {
      EXPECT_EQ(tile->gameObject()->tag(), "Platform");
      // A tile's position is its centre, so half the thickness is added to reach the top face, and
      // below half the length is taken off to reach the near edge.
      EXPECT_NEAR(tile->position().y + LevelScene::kTileThickness * 0.5f, LevelScene::kPlatformHeight, 1e-4f) << "the top face is the platform height";
      starts.push_back(tile->position().z - LevelScene::kTileLength * 0.5f);
    }
  }
  ASSERT_EQ(starts.size(), static_cast<size_t>(levels->GetCurrentLevelData().platformQuadCount));
  // Tile i starts at i tile lengths, so the first starts at z 0 and there are no gaps or overlaps.
  // The pool's child order must also be the order along z.
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_FLOAT_EQ(starts[i], LevelScene::kTileLength * static_cast<float>(i)) << "tile " << i;
}

// The scene's pools hold what the layout being loaded needs, whatever the other layouts ask: a
// layout with more chasers and Door1 traps than any shipped one plays with all of them, the
// small level after it holds only its own few objects, and a record that moves on to the large
// layout while a small one is being built still finds every object it places.
TEST_F(LevelLoading, TheLevelScenesPoolsHoldWhatTheLayoutBeingLoadedNeeds) {
  const fs::path assets = CopiedAssets();
  const fs::path big = assets / "layouts" / "layout_00.json";
  nlohmann::json j = ReadJson(big);
  constexpr int kChasers = 40;  // more than any shipped layout
  const nlohmann::json chaser = j["agentsData"][0];
  // Counting starts at the chasers already in the file, and the new ones stand five to a row, rows
  // 2 apart: i = 7 gives x = -2 + 2 = 0 and z = 40 + 2 * 1 = 42.
  for (int i = j["agentsCount"]; i < kChasers; ++i) {
    j["agentsPosition"].push_back({-2.0 + (i % 5), 1.5, 40.0 + 2.0 * (i / 5)});
    j["agentsRotation"].push_back({0.0, 0.0, 0.0});
    j["agentsData"].push_back(chaser);
  }
  // The count has to agree with the three chaser lists, which the loop has filled up to the same
  // length.
  j["agentsCount"] = kChasers;
  for (int i = 0; i < 3; ++i) {  // more Door1 traps than any shipped layout, which has at most 2
    // A trap needs an entry in the position, rotation and type lists, and a Door1 trap a turn
    // speed as well.
    j["trapPosition"].push_back({0.0, 1.5, 100.0 + 10.0 * i});
    j["trapRotation"].push_back({0.0, 0.0, 0.0});
    j["trapTypes"].push_back("Door1");
    j["door1TurnSpeed"].push_back(90.0);
  }
  j["trapCount"] = j["trapTypes"].size();
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // Boot reads it.
  std::ofstream(big) << j.dump(2);
  ::setenv("RUNAWAY_ASSETS_DIR", assets.c_str(), 1);

  // The pools of the level loaded: each of the size the current layout needs (`exact`), or at
  // least that; and every one of its chasers and Door1 traps standing in the level.
  auto expectPoolsOfTheCurrentLayout = [&](const char* what, bool exact) {
    SCOPED_TRACE(what);
    const SavedLevelData& L = levels->GetCurrentLevelData();
    const LayoutPools want = LayoutPools::Needs(L);
    const auto* level = FindObjectOfType<InGameLevelController>();
    ASSERT_NE(level, nullptr);
    // An exact size shows that nothing is left over from another layout. When the record moves
    // during a build, the pools may be larger than the final layout needs, so a lower bound is
    // checked.
    auto expectSize = [exact](size_t size, int needed, const std::string& kind) {
      if (exact) {
        EXPECT_EQ(size, static_cast<size_t>(needed)) << kind;
      } else {
        EXPECT_GE(size, static_cast<size_t>(needed)) << kind;
      }
    };
    expectSize(level->agents.size(), want.chasers, "chasers");
    expectSize(level->buildings.size(), want.buildings, "buildings");
    expectSize(level->platformQuad.size(), want.platformTiles, "tiles");
    const std::pair<TrapType, const std::vector<Transform*>*> traps[] = {
        {TrapType::Rotator, &level->rotator}, {TrapType::RotatorH, &level->rotatorH}, {TrapType::Door1, &level->door1side},
        {TrapType::Door2, &level->door2side}, {TrapType::Gyotin, &level->gyotin},     {TrapType::GyotinDouble, &level->gyotinDouble},
        {TrapType::WreckingBall, &level->wreckingBall},
    };
    for (const auto& [kind, pool] : traps) expectSize(pool->size(), want.trap(kind), "traps of kind " + std::to_string(static_cast<int>(kind)));
    // Pool objects that the layout doesn't place are inactive, so counting active ones gives the
    // chasers in play even when the pool is larger.
    int placed = 0;
    for (Transform* c : level->agents) placed += c->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(placed, L.agentsCount) << "every chaser of the layout stands in the level";
    int doors = 0;
    for (Transform* door : level->door1side) doors += door->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(doors, want.trap(TrapType::Door1));
  };

  Boot();
  RunUntilLoaded();
  ASSERT_FALSE(ScreenShown());
  ASSERT_EQ(&levels->GetCurrentLevelData(), Layout(0));
  ASSERT_EQ(levels->GetCurrentLevelData().agentsCount, kChasers);
  expectPoolsOfTheCurrentLayout("the large layout", true);
  // Half a second of play gives a fault in the freshly placed objects time to reach
  // Application::failure.
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(Application::failure.empty()) << Application::failure;

  LevelData::currentLevelIndex = 1;
  // A loss reloads whatever position the record holds, so writing the index first is enough to
  // choose the layout.
  levels->LevelFail();
  RunUntilLoaded();
  ASSERT_FALSE(ScreenShown());
  // Fewer than 10 chasers against 40, so pools still sized for the large layout would fail the
  // exact check.
  ASSERT_LT(levels->GetCurrentLevelData().agentsCount, kChasers / 4);
  expectPoolsOfTheCurrentLayout("a small layout after the large one", true);

  levels->LevelFail();
  // Three frames get the build under way without finishing it, so the record below changes in the
  // middle of a load.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  ASSERT_TRUE(ScreenShown()) << "still loading the small layout";
  LevelData::currentLevelIndex = 0;
  RunUntilLoaded();
  ASSERT_FALSE(ScreenShown());
  // The layout played is the one the record names when the load ends, not the one it named at the
  // request.
  ASSERT_EQ(&levels->GetCurrentLevelData(), Layout(0));
  expectPoolsOfTheCurrentLayout("the large layout, reached while a small one was being built", false);
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(Application::failure.empty()) << Application::failure;
  EXPECT_EQ(LevelScenesLoaded(), 1);
}

TEST_F(LevelLoading, TwoRequestsDuringOneLoadLeaveExactlyOneLevelScene) {
  // The result panels can ask twice: a double tap on "next", or retry while the next loads.
  struct Case {
    const char* what;
    int framesBetween;
    bool firstWon, secondWon;
  };
  Boot();
  RunUntilLoaded();
  // With 0 frames between, the second request comes before the first has had a frame to run; with
  // 1 or 3 it comes while the first load is under way.
  for (Case c : {Case{"next twice in one frame", 0, true, true}, Case{"retry twice in one frame", 0, false, false},
                 Case{"retry while the next loads", 3, true, false}, Case{"retry twice, a frame apart", 1, false, false}}) {
    // PassLevel is left out, so the record stays put and the cases differ just in how and when the
    // requests are made.
    auto request = [&](bool won) { won ? levels->LevelSuccess() : levels->LevelFail(); };
    request(c.firstWon);
    for (int i = 0; i < c.framesBetween; ++i) engine.RunFrame(kFrame);
    request(c.secondWon);
    RunUntilLoaded();
    EXPECT_FALSE(ScreenShown()) << c.what;
    // A second load could still be running behind the hidden screen, and these frames let it show
    // in the counts below.
    for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
    EXPECT_EQ(LevelScenesLoaded(), 1) << c.what;
    EXPECT_EQ(SceneManager::sceneCount(), 2) << c.what;
    ASSERT_NE(levels->currentLevelScene, nullptr) << c.what;
    EXPECT_TRUE(levels->currentLevelScene->isLoaded()) << c.what;
    EXPECT_EQ(levels->currentLevelScene, SceneManager::GetSceneAt(1)) << c.what;
  }
}

TEST_F(LevelLoading, ARefusedLayoutIsSkippedAndTheQueueGoesOnToTheNextOne) {
  const fs::path assets = CopiedAssets();
  // More Door1 traps than a layout may hold.
  const fs::path doors = assets / "layouts" / "layout_04.json";
  nlohmann::json j = ReadJson(doors);
  // Adding one more than the limit is enough to be refused, whatever number of Door1 traps the
  // file already has.
  for (int i = 0; i < LayoutLimits::kMaxTrapsPerKind + 1; ++i) {
    j["trapPosition"].push_back({0.0, 1.5, 30.0 + i});
    j["trapRotation"].push_back({0.0, 0.0, 0.0});
    j["trapTypes"].push_back("Door1");
    j["door1TurnSpeed"].push_back(90.0);
  }
  j["trapCount"] = j["trapTypes"].size();
  std::ofstream(doors) << j.dump(2);
  { std::ofstream(assets / "layouts" / "layout_05.json") << R"({"agentsCount": "three"})"; }
  ::setenv("RUNAWAY_ASSETS_DIR", assets.c_str(), 1);
  // The capture must start before Boot, because refused layouts are logged while it runs.
  LogCapture log;
  Boot();
  // The message is matched up to the bracket, which leaves open the index of the trap that broke
  // the limit.
  EXPECT_TRUE(log.Contains(LogLevel::Error, doors.string() + ": field 'trapTypes[")) << "the file and the field";
  EXPECT_TRUE(log.Contains(LogLevel::Error, " Door1 traps, a layout holds at most 100")) << "the limit";
  EXPECT_TRUE(log.Contains(LogLevel::Error, (assets / "layouts" / "layout_05.json").string() + ": field 'agentsCount': expected an integer"));
  RunUntilLoaded();
  EXPECT_FALSE(ScreenShown()) << "the other layouts are played";
  EXPECT_EQ(&levels->GetCurrentLevelData(), Layout(0));

  // Layouts 4 and 5 are both refused, so the load has to step over two positions in a row, not
  // just one.
  LevelData::currentLevelIndex = 4;
  levels->LevelFail();
  RunUntilLoaded();
  EXPECT_FALSE(ScreenShown());
  // The skip is written back to the record, so a later retry starts from 6.
  EXPECT_EQ(LevelData::currentLevelIndex, 6) << "positions 4 and 5 are skipped";
  // Refused layouts keep their places in levelDatas, so position 6 still leads to index 6.
  EXPECT_EQ(&levels->GetCurrentLevelData(), Layout(6));
  EXPECT_EQ(LevelScenesLoaded(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Queue positions 4 to 5 skipped"));
  EXPECT_TRUE(Application::failure.empty());
}

TEST_F(LevelLoading, WithoutAnyReadableLayoutTheLoadingScreenSaysWhyAndTheGameCannotGoOn) {
  fs::path assets = dir / "assets";
  fs::copy(AssetPaths::Root(), assets, fs::copy_options::recursive);
  // Without the folder no layout can be opened, and the message on the screen names the first file
  // that failed.
  fs::remove_all(assets / "layouts");
  ::setenv("RUNAWAY_ASSETS_DIR", assets.c_str(), 1);
  LogCapture log;
  Boot();
  // A fixed number of frames is used because the screen is expected to stay up, so there is no
  // hiding to wait for.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  const std::string expected = (assets / "layouts" / "layout_00.json").string() + ": cannot open the file";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No level can be played"));
  EXPECT_TRUE(ScreenShown());
  ASSERT_TRUE(screen->message);
  EXPECT_TRUE(screen->message->gameObject()->activeInHierarchy());
  EXPECT_NE(screen->message->text.find(expected), std::string::npos) << screen->message->text;
  EXPECT_EQ(SceneManager::sceneCount(), 1) << "no level scene without its layouts";
  EXPECT_NE(Application::failure.find(expected), std::string::npos) << "a headless run ends: " << Application::failure;
}

// The manager alone: a panel for a loading screen and no level loaded yet.
TEST(LevelManagerAlone, LoadNextLevelWithoutALoadedLevelLogsAndKeepsTheLoadingScreen) {
  Engine engine;
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  // These objects are shown while a level loads. The panel starts inactive, so finding it active
  // later proves the request showed it.
  levels->mainSceneElems = {panel};
  LogCapture log;
  levels->LevelSuccess();
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  auto lines = log.Lines();
  // Exactly one line after three frames means the error isn't repeated every frame, and the
  // request isn't tried again.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "CurrentScene equals Null or currentScene  is not Loaded");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(levels->currentLevelScene, nullptr);
}
