// Cost of replacing the level scene by a fresh copy (unload, load, every build step), which
// the player waits for behind the loading screen after every level; and of reading every
// layout at start-up.
#include <benchmark/benchmark.h>

#include "content/LevelScene.h"
#include "flow/LayoutFile.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelSceneReload(benchmark::State& state) {
  SceneManager::Register(0, "Main", [](SceneSteps&) {});
  LevelScene::Register();
  Engine engine;
  SceneManager::LoadScene(0);
  auto first = SceneManager::LoadSceneAsync(LevelScene::kBuildIndex);
  while (!first->isDone()) engine.RunFrame(kFrame);
  int frames = 0;
  for (auto _ : state) {
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    auto load = SceneManager::LoadSceneAsync(LevelScene::kBuildIndex);
    while (!unload->isDone() || !load->isDone()) {
      engine.RunFrame(kFrame);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelSceneReload)->Unit(benchmark::kMillisecond);

void BM_ReadAllLayouts(benchmark::State& state) {
  std::string root = AssetPaths::Root();
  for (auto _ : state) {
    std::vector<LayoutFile::Loaded> layouts = LayoutFile::ReadEach(root);
    if (!layouts.front().data) {
      state.SkipWithError(layouts.front().error.c_str());
      break;
    }
    benchmark::DoNotOptimize(layouts.data());
  }
}
BENCHMARK(BM_ReadAllLayouts)->Unit(benchmark::kMillisecond);
}  // namespace
