// The per-step chase of a crowd of released chasers: ground ray, catch test and destination
// for each, then the physics step and the crowd's move. Reports the cost per chaser; the
// complexity fit tells whether it grows linearly with the crowd.
#include <benchmark/benchmark.h>

#include <memory>

#include "chasers/Agent.h"
#include "content/chasers/ChaserPrefab.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

void BM_ChaseStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  gm->gameStates = GameStates::Wait;

  // A course 20 m wide and 600 m long; the runner far ahead, so nobody catches it.
  GameObject* course = GameObject::Create("Platform");
  course->SetTag("Platform");
  course->transform()->SetPosition({0, 1.0f, 280});
  course->AddComponent<BoxCollider>()->SetSize({20, 1, 600});
  course->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(), {20, 1, 600});
  NavMesh::Bake();
  GameObject* runner = GameObject::Create("Player");
  runner->transform()->SetPosition({0, 1.5f, 560});

  auto data = std::make_shared<AgentObjectData>();
  data->AgentRadius = 4;
  data->AgentFollowRadius = 14;
  data->AgentMovementSpeed = 4;
  data->agentHardness = AgentHardnessLevel::Medium;
  std::vector<Agent*> agents;
  {
    PrefabScope scope;
    for (int i = 0; i < count; ++i) {
      Agent* agent = BuildChaser(nullptr, runner, nullptr);
      agent->GetObjectData() = data;
      agent->minXPos = -8.0f;
      agent->maxXPos = 8.0f;
      agent->transform()->SetPosition({-9.0f + static_cast<float>(i % 10) * 2.0f, 1.5f, static_cast<float>(i / 10) * 2.0f});
      agents.push_back(agent);
    }
  }
  engine.RunFrame(kStep);
  for (Agent* agent : agents) {
    agent->isPlayerActive = true;
    agent->SetAgentActiveToFollow();
  }
  engine.RunFrame(kStep);

  for (auto _ : state) engine.RunFrame(kStep);

  state.SetComplexityN(count);
  state.counters["per_chaser"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The same 5 s of chase for every crowd size, so each measures the same stretch of the run.
BENCHMARK(BM_ChaseStep)->Arg(50)->Arg(100)->Arg(200)->Arg(1000)->Iterations(250)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
