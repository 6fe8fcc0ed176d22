#pragma once
// Course pieces and agents on real Recast/Detour for the navigation tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"

class NavTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  /// Top of every course tile. [Units: m]
  static constexpr float kTop = 1.5f;

  /// A navigation-static box of `size` centred at `center`.
  static GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(), size);
    return go;
  }
  /// A course tile 6 m wide and 10 m long, its top at kTop, centred on z.
  static GameObject* Tile(const std::string& name, float z) {
    return Box(name, {0.0f, kTop - 0.5f, z}, {6.0f, 1.0f, 10.0f});
  }
  static NavMeshAgent* Agent(const Vector3& at, float speed = 3.5f) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition(at);
    PrefabScope scope;
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    return agent;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.RunFrame(kFrame);
  }
  static Vector3 At(const NavMeshAgent* agent) { return agent->transform()->position(); }
  static float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

  Engine engine;
};
