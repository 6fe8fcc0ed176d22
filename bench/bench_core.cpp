// Cost of the frame loop itself, of reading world poses, and of one preference-store commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
struct Idle : Behaviour {};
struct Ticking : Behaviour {
  int n = 0;
  void Update() override { ++n; }
};

// Behaviours that override no per-frame callback must cost nothing per frame.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.counters["behaviours"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("tick")->AddComponent<Ticking>();
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.counters["behaviours"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One int and one commit: what a stored setting costs on every save.
/// A bone eight levels deep, as in a character's limb.
Transform* DeepLeaf(int depth) {
  Transform* t = nullptr;
  for (int i = 0; i < depth; ++i) {
    t = GameObject::Create("Bone", t)->transform();
    t->SetLocalPosition({0.1f, 0.2f, 0.3f});
    t->SetLocalEulerAngles({5, 10, 15});
  }
  return t;
}

// Reading the world pose of a transform when nothing moved: the cached pose.
void BM_WorldPoseUnmoved(benchmark::State& state) {
  Engine engine;
  Transform* leaf = DeepLeaf(8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(leaf->position());
    benchmark::DoNotOptimize(leaf->rotation());
  }
}
BENCHMARK(BM_WorldPoseUnmoved)->Unit(benchmark::kNanosecond);

// The root moves before each read: the whole chain is composed again.
void BM_WorldPoseRootMoved(benchmark::State& state) {
  Engine engine;
  Transform* leaf = DeepLeaf(8);
  Transform* root = leaf->root();
  float x = 0.0f;
  for (auto _ : state) {
    root->SetLocalPosition({x += 0.001f, 0, 0});
    benchmark::DoNotOptimize(leaf->position());
    benchmark::DoNotOptimize(leaf->rotation());
  }
}
BENCHMARK(BM_WorldPoseRootMoved)->Unit(benchmark::kNanosecond);

void BM_PrefsSetIntAndSave(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  PlayerPrefs::Open((dir / "bench.db").string());
  int i = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt("coins", ++i);
    PlayerPrefs::Save();
  }
  PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetIntAndSave)->Unit(benchmark::kMicrosecond);
}  // namespace
