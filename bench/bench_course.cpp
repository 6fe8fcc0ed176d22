// One frame of a full course's objects, nobody on the course: 60 themed tiles with their
// animators, two traps of each of the seven kinds moving, the finish gate and the clouds. What
// the course itself costs of a frame's budget, before any runner or chaser.
#include <benchmark/benchmark.h>

#include "content/course/CloudPrefab.h"
#include "content/course/FinishLinePrefab.h"
#include "content/course/PlatformTilePrefab.h"
#include "content/course/TrapPrefabs.h"
#include "content/runner/PartBuilder.h"
#include "course/FinishLineController.h"
#include "platform/core/Engine.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTiles = 60;

void BM_CourseFrame(benchmark::State& state) {
  Engine engine;
  PartBuilder parts;
  PlatformTilePrefab::Kit kit;
  {
    PrefabScope scope;
    for (int i = 0; i < kTiles; ++i) {
      PlatformTilePrefab::Build(nullptr, kit, i)->transform()->SetPosition({0.0f, 1.0f, 4.0f + PlatformTilePrefab::kLength * static_cast<float>(i)});
    }
    const TrapType kinds[] = {TrapType::Rotator, TrapType::RotatorH, TrapType::Door1,       TrapType::Door2,
                              TrapType::Gyotin,  TrapType::GyotinDouble, TrapType::WreckingBall};
    float z = 20.0f;
    for (int copy = 0; copy < 2; ++copy) {
      for (TrapType kind : kinds) {
        TrapPrefabs::Build(kind, nullptr, parts)->transform()->SetPosition({0.0f, 1.5f, z});
        z += 15.0f;
      }
    }
    FinishLinePrefab::Build(nullptr, parts)->transform()->SetPosition({0.0f, 1.5f, z});
    CloudPrefab::Build(nullptr, parts);
  }
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  state.SetLabel("60 tiles, 14 traps, gate, clouds");
}
BENCHMARK(BM_CourseFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
