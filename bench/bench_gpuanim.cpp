// Cost per frame of a baked-animation crowd, and of baking and loading one clip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "ClipBaker.h"
#include "ClipCatalog.h"
#include "CreatureCatalog.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The spectator's cheer: root motion on, so each new frame also moves its object.
BakedClip Cheer() {
  const CreatureModel model = CreatureCatalog::Spectator();
  CreatureRig rig(model);
  return ClipBaker::Bake(rig, ClipCatalog::SpectatorClips(model).back());
}

// A crowd of players sharing one clip: the clock, the frame index and the overrides per member.
void BM_CrowdFrame(benchmark::State& state) {
  Engine engine;
  BakedClip baked = Cheer();
  auto config = std::make_shared<GPUAnimationConfig>(std::move(baked.config));
  auto raw = std::make_shared<RawDataAsset>(RawDataAsset{"cheer", std::move(baked.rawData)});
  auto material = std::make_shared<Material>(nullptr);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Fan");
    go->AddComponent<MeshRenderer>()->sharedMaterial = material;
    PrefabScope scope;
    auto* p = go->AddComponent<GPUAnimationPlayer>();
    p->gpuAnimationConfig = config;
    p->textureRawData = raw;
    p->enableInstancing = true;
  }
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.counters["players"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Baking the Giant's run: what the build pays per clip.
void BM_BakeClip(benchmark::State& state) {
  Engine engine;
  const CreatureModel giant = CreatureCatalog::Chasers().back();
  CreatureRig rig(giant);
  const ProceduralClip run = ClipCatalog::ChaserClips(giant)[3];
  for (auto _ : state) benchmark::DoNotOptimize(ClipBaker::Bake(rig, run));
}
BENCHMARK(BM_BakeClip)->Unit(benchmark::kMillisecond);

// Loading one clip's config and raw bytes, as a level does per chaser state.
void BM_LoadClip(benchmark::State& state) {
  Engine engine;
  const auto dir = std::filesystem::temp_directory_path() / ("bench-gpuanim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  BakedClip baked = Cheer();
  GPUAnimationAssetLoader::SaveConfig(baked.config, (dir / "Cheer.json").string());
  GPUAnimationAssetLoader::SaveRawData(baked.rawData, (dir / "Cheer.bytes").string());
  for (auto _ : state) benchmark::DoNotOptimize(GPUAnimationAssetLoader::LoadClip(dir.string(), "Cheer"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadClip)->Unit(benchmark::kMillisecond);

}  // namespace
