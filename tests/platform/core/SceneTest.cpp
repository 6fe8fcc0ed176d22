// Scene registry, additive loading spread over frames, unloading and the persistent set.
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace {
// Loads and unloads two registered scenes through SceneManager while stepping the engine, and
// follows which objects wake through a log shared by the file. Scene 0 creates its one object
// directly, while scene 1 hands over four steps that loading can spread over frames. The fixture
// loads scene 0 first, so each test starts with one scene, and asynchronous operations are driven
// by running frames until isDone().
CallLog g_log;

// Writes to the shared log because it is created inside scene builders, which have no log to hand
// it.
struct Marker : Behaviour {
  void Awake() override { g_log.Add(name(), "Awake"); }
};

void RegisterScenes() {
  SceneManager::Register(0, "Main", [](SceneSteps&) { GameObject::Create("manager")->AddComponent<Marker>(); });
  SceneManager::Register(1, "Level", [](SceneSteps& steps) {
    for (int i = 0; i < 4; ++i) {
      // The index is captured by value because the step may run after the loop has ended, when a
      // reference would dangle.
      steps.Add([i] { GameObject::Create("tile" + std::to_string(i))->AddComponent<Marker>(); });
    }
  });
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.Clear();
    RegisterScenes();
    SceneManager::LoadScene(0);
  }
  Engine engine;
};
}  // namespace

TEST_F(Scenes, AdditiveLoadReportsRisingProgressAndWakesObjectsAtTheEnd) {
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  std::vector<float> progress;
  int frames = 0;
  // The limit of 20 frames ends the loop if loading never finishes; the assertion after it then
  // reports that.
  while (!op->isDone() && frames < 20) {
    engine.RunFrame(kFrame);
    progress.push_back(op->progress());
    if (!op->isDone()) {
      EXPECT_EQ(g_log.Count("tile0.Awake"), 0) << "objects wake only when the whole scene is built";
    }
    ++frames;
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(frames, 4);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_GT(progress.front(), 0.0f);
  // Less than half after one frame shows that the four steps are not all run at once.
  EXPECT_LT(progress.front(), 0.5f);
  EXPECT_EQ(g_log.Count("tile3.Awake"), 1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_TRUE(SceneManager::GetSceneAt(1)->isLoaded());
  EXPECT_EQ(SceneManager::GetSceneAt(1)->rootCount(), 4);
}

TEST_F(Scenes, UnloadingMakesTheScenesObjectsAbsentAndKeepsPersistentOnes) {
  auto op = SceneManager::LoadSceneAsync(1);
  while (!op->isDone()) engine.RunFrame(kFrame);
  Scene* level = SceneManager::GetSceneAt(1);
  Ref<GameObject> tile = level->GetRootGameObjects().front();
  Ref<GameObject> keeper = GameObject::Create("keeper", tile->transform());
  // Detaching makes the keeper a root object but leaves it in the level's scene, so unloading
  // still takes it.
  keeper->transform()->SetParent(nullptr);
  // New root objects go to the active scene, so "kept" starts in the level and survives only
  // through DontDestroyOnLoad.
  SceneManager::SetActiveScene(level);
  Ref<GameObject> kept = GameObject::Create("kept");
  Object::DontDestroyOnLoad(kept.get());

  auto unload = SceneManager::UnloadSceneAsync(level);
  ASSERT_TRUE(unload);
  while (!unload->isDone()) engine.RunFrame(kFrame);
  EXPECT_FALSE(tile);
  EXPECT_FALSE(keeper);
  EXPECT_TRUE(kept);
  // The Scene object can still be read after unloading, although sceneCount() no longer includes
  // it.
  EXPECT_FALSE(level->isLoaded());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(kept);
}

TEST_F(Scenes, ReloadingGivesAFreshCopy) {
  for (int round = 0; round < 3; ++round) {
    // The first round has only the main scene and nothing to unload; later rounds remove the
    // previous copy first, so tiles never pile up.
    if (SceneManager::sceneCount() > 1) {
      auto un = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
      while (!un->isDone()) engine.RunFrame(kFrame);
    }
    auto op = SceneManager::LoadSceneAsync(1);
    while (!op->isDone()) engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
  }
  EXPECT_EQ(g_log.Count("tile0.Awake"), 3);
  EXPECT_EQ(engine.objects().size(), 5u);  // the manager and one level's four tiles
}

TEST_F(Scenes, UnknownBuildIndexIsAnErrorNotACrash) {
  LogCapture capture;
  // Failure shows as a null operation plus a logged error, so callers must test the result before
  // using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "build index 42"));
}
