#pragma once
// A headless engine with real physics, a game manager whose state the test sets (its own state
// machine is off), and builders for the real runner and chaser prefabs. The course objects stand
// at the origin on y = 0; the runner's root runs 0.5 above its feet, so it stands at y 0.5.
#include <cmath>
#include <memory>

#include "chasers/Agent.h"
#include "content/chasers/ChaserPrefab.h"
#include "content/runner/PartBuilder.h"
#include "content/runner/RunnerPrefab.h"
#include "flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runner/Player.h"
#include "shared/AgentObjectData.h"

/// Counts physics steps, to compare motion per step with what the steps add up to.
struct StepCounter : Behaviour {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct CourseRig {
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kRunnerHeight = 0.5f;

  Engine engine;
  GameManager* gm = nullptr;
  PartBuilder parts;

  CourseRig() {
    Input::Reset();
    Random::InitState(7);
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    gm->gameStates = GameStates::Wait;
  }
  ~CourseRig() { Input::Reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine.RunFrame(kFrame);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  /// The real runner, standing (not running) with its root at `at`; handed to the game manager
  /// as level assembly does.
  Player* AddRunner(const Vector3& at) {
    RunnerPrefab prefab;
    {
      PrefabScope scope;
      prefab = BuildRunner(nullptr);
      prefab.player->transform()->SetPosition(at);
    }
    gm->playerController = prefab.player;
    return prefab.player;
  }

  /// The real chaser prefab without models, passive, standing at `at`.
  Agent* AddChaser(const Vector3& at) {
    Agent* chaser = nullptr;
    {
      PrefabScope scope;
      chaser = BuildChaser(nullptr, nullptr, nullptr);
      chaser->objectData = std::make_shared<AgentObjectData>();
      chaser->transform()->SetPosition(at);
    }
    return chaser;
  }

  static bool KnockedOut(const Agent& chaser) { return chaser.isFallen && !chaser.GetComponent<Collider>()->enabled(); }
  static bool Falling(const Agent& chaser) { return chaser.isFallen && !chaser.GetComponent<Rigidbody>()->isKinematic(); }
};
