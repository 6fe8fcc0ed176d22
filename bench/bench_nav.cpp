// Baking a level's course and moving the chaser crowd over it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/nav/NavigationSystem.h"

namespace {
constexpr int kTiles = 40;
constexpr float kTileLength = 10.0f;  // m
constexpr float kGap = 3.0f;          // m, after every eighth tile
constexpr float kFrame = 1.0f / 60.0f;

void Box(const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->SetPosition(center);
  go->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(), size);
}

float TileZ(int i) { return i * kTileLength + (i / 8) * kGap; }

// 40 tiles 6 m wide with a gap after every eighth, and a roof over every seventh.
void BuildCourse() {
  for (int i = 0; i < kTiles; ++i) {
    Box({0.0f, 1.0f, TileZ(i)}, {6.0f, 1.0f, kTileLength});
    if (i % 7 == 3) Box({0.0f, 5.25f, TileZ(i)}, {6.0f, 0.5f, 6.0f});
  }
}

void BM_BakeCourse(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Bake());
  state.counters["islands"] = NavMesh::islandCount();
  state.counters["triangles"] = static_cast<double>(NavMesh::Triangles().size() / 3);
}
BENCHMARK(BM_BakeCourse)->Unit(benchmark::kMillisecond);

// Every agent asks for the runner's position (as chasers do each physics step), then the crowd
// moves one frame. The runner runs up and down the first seven tiles.
void BM_CrowdChase(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  NavMesh::Bake();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition({-2.5f + (i % 6) * 1.0f, 1.5f, -4.0f + (i / 6) * 1.0f});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  NavigationSystem& nav = engine.System<NavigationSystem>();
  float z = 40.0f, dir = 1.0f;
  for (auto _ : state) {
    z += dir * 6.0f * kFrame;
    if (z > 65.0f || z < 5.0f) dir = -dir;
    const Vector3 runner{std::sin(z * 0.3f) * 2.0f, 1.5f, z};
    for (NavMeshAgent* agent : agents) agent->SetDestination(runner);
    nav.NavigationUpdate(kFrame);
  }
  int onMesh = 0;
  for (NavMeshAgent* agent : agents) onMesh += agent->isOnNavMesh() ? 1 : 0;
  state.counters["onMesh"] = onMesh;
}
BENCHMARK(BM_CrowdChase)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
}  // namespace
