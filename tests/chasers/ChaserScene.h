#pragma once
// A small course on a real engine, physics and navigation mesh: platforms, a runner standing
// still, a game manager whose state the test sets, and chasers built from the real prefab.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chasers/Agent.h"
#include "content/chasers/ChaserModelSet.h"
#include "content/chasers/ChaserPrefab.h"
#include "flow/GameManager.h"
#include "gpuanim/GPUAnimComplexPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runner/Player.h"

namespace chaser_test {

constexpr float kFrame = 1.0f / 60.0f;
/// Where a chaser stands on a platform whose top is at 1.5.
constexpr float kStand = 1.5f + kChaserBaseOffset;

/// The baked models, loaded once for the program.
inline const ChaserModelSet* Models() {
  static std::shared_ptr<const ChaserModelSet> set = ChaserModelSet::Load(RUNAWAY_ANIM_DIR);
  return set.get();
}

struct Ground {
  /// Walkable: baked into the navigation mesh.
  bool walkable = true;
  /// Solid: a collider that rays and overlaps see.
  bool solid = true;
  std::string tag = "Platform";
  std::string name = "Ground";
};

class ChaserScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Models(), nullptr) << "baked chaser models in " << RUNAWAY_ANIM_DIR;
    Random::InitState(7);
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The test sets the game state itself.
    gm->SetEnabled(false);
    gm->gameStates = GameStates::Wait;
    BuildRunner();
  }

  /// A box of `size` whose top face is centred at `top`.
  GameObject* Box(const Vector3& top, const Vector3& size, const Ground& g = {}) {
    GameObject* go = GameObject::Create(g.name);
    go->SetTag(g.tag);
    go->transform()->SetPosition(top - Vector3(0.0f, size.y * 0.5f, 0.0f));
    if (g.solid) go->AddComponent<BoxCollider>()->SetSize(size);
    if (g.walkable) go->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(), size);
    return go;
  }
  void Bake() { ASSERT_TRUE(NavMesh::Bake()); }

  std::shared_ptr<AgentObjectData> Tuning(AgentHardnessLevel hardness) {
    auto data = std::make_shared<AgentObjectData>();
    data->AgentRadius = 3;
    data->AgentFollowRadius = 30;
    data->AgentMovementSpeed = 6;
    data->AgentColor = Color(0.2f, 0.6f, 0.9f, 1.0f);
    data->agentHardness = hardness;
    return data;
  }

  /// A chaser from the prefab, woken at `position` and through its first frame.
  Agent* Chaser(const Vector3& position, AgentHardnessLevel hardness = AgentHardnessLevel::Medium) {
    return Chaser(position, Tuning(hardness));
  }
  Agent* Chaser(const Vector3& position, std::shared_ptr<const AgentObjectData> data) {
    Agent* agent = nullptr;
    {
      PrefabScope scope;
      agent = BuildChaser(nullptr, runnerBody, Models());
      agent->GetObjectData() = std::move(data);
      agent->transform()->SetPosition(position);
    }
    engine.RunFrame(kFrame);
    return agent;
  }

  /// Armed by the run start and released by an activation zone.
  static void Release(Agent* agent) {
    agent->isPlayerActive = true;
    agent->SetAgentActiveToFollow();
  }

  void PlaceRunner(const Vector3& position) { runnerBody->transform()->SetPosition(position); }

  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

  static AgentStates State(const Agent* agent) {
    return static_cast<AgentStates>(agent->myAnimationPlayer->currentIndex);
  }

  Engine engine;
  GameManager* gm = nullptr;
  Player* runner = nullptr;
  /// The runner's body, named "Player": what chasers run at.
  GameObject* runnerBody = nullptr;

 private:
  void BuildRunner() {
    PrefabScope scope;
    GameObject* root = GameObject::Create("Runner");
    runnerBody = GameObject::Create("Player", root->transform());
    runnerBody->SetTag("Player");
    GameObject* skin = GameObject::Create("Skin", runnerBody->transform());
    runner = root->AddComponent<Player>();
    runner->player = runnerBody->transform();
    runner->playerSkins = {skin};
    gm->playerController = runner;
  }
};

}  // namespace chaser_test
