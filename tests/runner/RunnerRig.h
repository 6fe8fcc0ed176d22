#pragma once
// A headless engine with the real runner prefab and a game manager whose state the test sets
// (its own state machine is switched off), plus pointer helpers that feed one frame each.
#include <memory>

#include "content/runner/RunnerPrefab.h"
#include "flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "runner/BezierRoute.h"
#include "runner/CameraFollow.h"
#include "runner/Player.h"

struct RunnerRig {
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kPointerY = 800.0f;

  Engine engine;
  GameManager* gm = nullptr;
  RunnerPrefab prefab;
  Player* runner = nullptr;
  Transform* body = nullptr;

  RunnerRig() {
    Input::Reset();
    Random::InitState(7);
    GameObject* manager = GameObject::Create("GameManager");
    gm = manager->AddComponent<GameManager>();
    gm->SetEnabled(false);
    gm->gameStates = GameStates::Wait;
    {
      PrefabScope scope;
      prefab = BuildRunner(nullptr);
      runner = prefab.player;
      runner->transform()->SetPosition({0.0f, 2.0f, 0.0f});
      runner->posXMin = -2.0f;
      runner->posXMax = 2.0f;
      runner->inputSpeedDivider = 650.0f;
      runner->explosionArea = 10.0f;
      runner->float_MovementTime = 0.1f;
      prefab.route->stepSize = 0.15f;
    }
    body = runner->player;
    engine.RunFrame(kFrame);  // the runner's first frame
  }
  ~RunnerRig() { Input::Reset(); }

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine.RunFrame(dt);
    }
  }
  void Press(float x) {
    Input::BeginFrame();
    Input::PointerDown(x, kPointerY);
    engine.RunFrame(kFrame);
  }
  void MoveTo(float x) {
    Input::BeginFrame();
    Input::PointerMove(x, kPointerY);
    engine.RunFrame(kFrame);
  }
  void Release(float x) {
    Input::BeginFrame();
    Input::PointerUp(x, kPointerY);
    engine.RunFrame(kFrame);
  }
  float BodyYaw() const { return Quaternion::Angle(body->localRotation(), Quaternion::identity()); }
};
