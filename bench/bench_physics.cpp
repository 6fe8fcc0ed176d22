// Cost of one physics step on a busy course, and of a batch of ground rays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kStep = 0.02f;
constexpr int kTiles = 40;
constexpr float kTileLength = 10.0f;
constexpr float kCourseLength = kTiles * kTileLength;

/// Moves the chasers forward and turns the traps every step, as the game's behaviours do.
class CourseDriver : public Behaviour {
 public:
  std::vector<Transform*> chasers;
  std::vector<Transform*> traps;

  void FixedUpdate() override {
    for (Transform* c : chasers) {
      Vector3 p = c->position();
      p.z = std::fmod(p.z + 5.0f * kStep, kCourseLength);
      c->SetPosition(p);
    }
    for (Transform* t : traps) t->Rotate({0, 90.0f * kStep, 0});
  }
};

Ragdoll* MakeRagdoll(const Vector3& feet) {
  GameObject* root = GameObject::Create("Ragdoll");
  root->transform()->SetPosition(feet);
  auto bone = [](const char* name, Transform* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
  };
  auto capsule = [](Transform* b, Transform* parent, float radius, float height, const Vector3& center,
                    CapsuleCollider::Direction dir) {
    RagdollBone r;
    r.bone = b;
    r.parent = parent;
    r.radius = radius;
    r.height = height;
    r.center = center;
    r.direction = dir;
    return r;
  };
  Transform* pelvis = bone("Pelvis", root->transform(), {0, 1.0f, 0});
  Transform* spine = bone("Spine", pelvis, {0, 0.2f, 0});
  Transform* head = bone("Head", spine, {0, 0.55f, 0});
  Transform* upperArmL = bone("UpperArmL", spine, {-0.3f, 0.4f, 0});
  Transform* foreArmL = bone("ForeArmL", upperArmL, {-0.3f, 0, 0});
  Transform* upperArmR = bone("UpperArmR", spine, {0.3f, 0.4f, 0});
  Transform* foreArmR = bone("ForeArmR", upperArmR, {0.3f, 0, 0});
  Transform* thighL = bone("ThighL", pelvis, {-0.15f, -0.1f, 0});
  Transform* shinL = bone("ShinL", thighL, {0, -0.45f, 0});
  Transform* thighR = bone("ThighR", pelvis, {0.15f, -0.1f, 0});
  Transform* shinR = bone("ShinR", thighR, {0, -0.45f, 0});
  RagdollBone hips;
  hips.bone = pelvis;
  hips.shape = RagdollBone::Shape::Box;
  hips.size = {0.4f, 0.2f, 0.2f};
  hips.mass = 3;
  std::vector<RagdollBone> bones{
      hips,
      capsule(spine, pelvis, 0.15f, 0.5f, {0, 0.2f, 0}, CapsuleCollider::Y),
      capsule(head, spine, 0.12f, 0.24f, {0, 0.12f, 0}, CapsuleCollider::Y),
      capsule(upperArmL, spine, 0.06f, 0.26f, {-0.14f, 0, 0}, CapsuleCollider::X),
      capsule(foreArmL, upperArmL, 0.05f, 0.26f, {-0.14f, 0, 0}, CapsuleCollider::X),
      capsule(upperArmR, spine, 0.06f, 0.26f, {0.14f, 0, 0}, CapsuleCollider::X),
      capsule(foreArmR, upperArmR, 0.05f, 0.26f, {0.14f, 0, 0}, CapsuleCollider::X),
      capsule(thighL, pelvis, 0.08f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(shinL, thighL, 0.07f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(thighR, pelvis, 0.08f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(shinR, thighR, 0.07f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
  };
  auto* ragdoll = root->AddComponent<Ragdoll>();
  ragdoll->Build(bones);
  return ragdoll;
}

/// Platform tiles along +z, 200 kinematic capsule chasers, 40 turning trigger bars.
CourseDriver* BuildCourse() {
  for (int i = 0; i < kTiles; ++i) {
    GameObject* tile = GameObject::Create("Tile");
    tile->SetTag("Platform");
    tile->transform()->SetPosition({0, -0.5f, (i + 0.5f) * kTileLength});
    tile->AddComponent<BoxCollider>()->SetSize({10, 1, kTileLength});
  }
  auto* driver = GameObject::Create("Driver")->AddComponent<CourseDriver>();
  for (int i = 0; i < 200; ++i) {
    GameObject* chaser = GameObject::Create("Chaser");
    chaser->SetTag("Agent");
    chaser->transform()->SetPosition({-4.0f + (i % 10) * 0.9f, 0.9f, (i / 10) * 2.0f});
    chaser->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = chaser->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    driver->chasers.push_back(chaser->transform());
  }
  for (int i = 0; i < 40; ++i) {
    GameObject* trap = GameObject::Create("Trap");
    trap->transform()->SetPosition({0, 1.0f, 5.0f + i * kTileLength});
    auto* bar = trap->AddComponent<BoxCollider>();
    bar->SetSize({6, 0.3f, 0.3f});
    bar->SetIsTrigger(true);
    driver->traps.push_back(trap->transform());
  }
  return driver;
}

std::vector<Ragdoll*> DropRagdolls() {
  std::vector<Ragdoll*> out;
  for (int i = 0; i < 10; ++i) {
    Ragdoll* r = MakeRagdoll({-3.0f + (i % 5) * 1.5f, 0.5f, 60.0f + (i / 5) * 3.0f});
    r->SetActive(true);
    r->bodies()[1]->SetVelocity({0, 0, 2});
    out.push_back(r);
  }
  return out;
}

void BM_PhysicsStepBusyCourse(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  std::vector<Ragdoll*> ragdolls = DropRagdolls();
  engine.RunFrame(kStep);
  int steps = 0;
  for (auto _ : state) {
    engine.RunFrame(kStep);
    // Fresh ragdolls every second, so they are always falling and tumbling, never asleep.
    if (++steps % 50 == 0) {
      state.PauseTiming();
      for (Ragdoll* r : ragdolls) Object::Destroy(r->gameObject());
      engine.RunFrame(0.0f);
      ragdolls = DropRagdolls();
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = 200 + 10 * 11;
}
BENCHMARK(BM_PhysicsStepBusyCourse)->Unit(benchmark::kMicrosecond);

void BM_GroundRays(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  DropRagdolls();
  for (int i = 0; i < 25; ++i) engine.RunFrame(kStep);
  Random::InitState(7);
  std::vector<Vector3> origins;
  for (int i = 0; i < 10000; ++i) origins.push_back({Random::Range(-5.0f, 5.0f), 1.0f, Random::Range(0.0f, kCourseLength)});
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    for (const Vector3& o : origins) hits += Physics::Raycast(o, Vector3::down(), hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays"] = 10000;
}
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMillisecond);
}  // namespace
