// One whole headless frame of the heaviest layout while its run is on: game logic, physics,
// navigation and animation of the full level (27 chasers, 12 traps, 56 tiles), with the bot
// steering. Reports the mean and the 99th percentile of the frame cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runner/Player.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeaviestLayout = 29;

bool RunIsOn() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->gameStates == GameStates::Wait && gm->playerController && gm->playerController->isActive();
}

void BM_FullFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("runaway-bench-frame-" + std::to_string(::getpid()));
  PlayerPrefs::Open((dir / "save.db").string());
  MainScene::Register();
  // Every level is the heaviest layout, so the bot's next runs are timed too.
  MainScene::chosenLayout = kHeaviestLayout;
  AutoplayBot bot;
  {
    Engine engine;
    engine.SetEventPump([&bot] {
      Input::BeginFrame();
      bot.Pump();
    });
    SceneManager::LoadScene(MainScene::kBuildIndex);
    std::vector<double> costs;
    for (auto _ : state) {
      // Only frames of a run count: between runs the bot waits and the level reloads.
      if (!RunIsOn()) {
        state.PauseTiming();
        for (int i = 0; i < 60 * 30 && !RunIsOn(); ++i) engine.RunFrame(kFrame);
        state.ResumeTiming();
      }
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(kFrame);
      costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(costs.begin(), costs.end());
    if (!costs.empty()) {
      state.counters["mean_ms"] = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
      state.counters["p99_ms"] = costs[std::min(costs.size() - 1, static_cast<size_t>(static_cast<double>(costs.size()) * 0.99))];
    }
  }
  PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);
}  // namespace
