/*
 * Assembles the key as a root holding the pick-up logic, with two children built in a fixed order:
 * the animated model, then the spark burst. The turn and bob play on the model, so the root and
 * the trigger on it stay where the layout put them. The clip is built once and shared by all keys.
 */
#include "content/course/KeyPrefab.h"

#include <memory>

#include "content/runner/PartBuilder.h"
#include "course/KeyCollect.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr Color kGold = Color::FromBytes(255, 196, 40);
constexpr Color kDeepGold = Color::FromBytes(214, 140, 20);
// The model's centre over the key's position, which layouts set at the runner's root, half a
// metre over the course: about the runner's chest [Units: m].
constexpr float kLift = 0.55f;
constexpr float kTurnSeconds = 2.4f;
// The key is drawn larger than life, so it reads at a glance from the camera behind the runner.
constexpr float kModelScale = 1.7f;

std::shared_ptr<const AnimatorController> TurnController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Turn");
    clip->loop = true;
    // Half-way round at 1.2 s, a full 360 degrees at 2.4 s; both ends are the same pose, so the
    // loop has no jump.
    clip->SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, kTurnSeconds, 360.0f));
    // The curve sets the height outright, so it must include kLift: 0.55, 0.73 at half time, then
    // 0.55 again.
    clip->SetCurve("", "localPosition.y", AnimationCurve({{0.0f, kLift}, {kTurnSeconds * 0.5f, kLift + 0.18f}, {kTurnSeconds, kLift}}));
    auto c = std::make_shared<AnimatorController>();
    c->name = "Key";
    c->AddLayer("Base").AddState("Turn", clip);
    return c;
  }();
  return controller;
}

void Sparks(Transform* root) {
  GameObject* go = GameObject::Create("Burst", root);
  go->transform()->SetLocalPosition({0.0f, kLift, 0.0f});
  auto* burst = go->AddComponent<ParticleSystem>();
  burst->burstCount = 36;
  burst->startLifetime = 0.5f;
  burst->startSpeedMin = 3.0f;
  burst->startSpeedMax = 6.5f;
  burst->startSize = 0.16f;
  burst->endSizeScale = 0.2f;
  burst->round = true;
  burst->startColor = Color::FromBytes(255, 236, 120);
  burst->startColor2 = Color::FromBytes(255, 170, 30);
  burst->gravityModifier = 0.3f;
  burst->seed = 31;
}
}  // namespace

KeyCollect* KeyPrefab::Build(Transform* parent, PartBuilder& parts) {
  GameObject* root = GameObject::Create("Key", parent);
  root->SetLayer(Layers::IgnoreRaycast);

  // Child 0: the model, turned so the key stands on its bit with its bow up.
  Transform* model = PartBuilder::Pivot("Model", root->transform(), {0.0f, kLift, 0.0f});
  model->gameObject()->AddComponent<Animator>()->SetController(TurnController());
  // The tilt sits on its own pivot because the clip drives the model's angles. A quarter turn
  // about z sends local +x up, so the bow at x 0.55 ends 0.94 m above the centre after scaling.
  Transform* shape = PartBuilder::Pivot("Shape", model, Vector3::zero(), {0.0f, 0.0f, 90.0f});
  shape->SetLocalScale(Vector3::one() * kModelScale);
  parts.Cylinder("Bow", shape, 0.34f, 0.14f, {0.55f, 0.0f, 0.0f}, kGold, {90.0f, 0.0f, 0.0f});
  // Slightly thicker than the bow, 0.16 against 0.14, so the disc shows on both faces.
  parts.Cylinder("BowHole", shape, 0.16f, 0.16f, {0.6f, 0.0f, 0.0f}, kDeepGold, {90.0f, 0.0f, 0.0f});
  parts.Box("Shank", shape, {0.9f, 0.13f, 0.13f}, {-0.05f, 0.0f, 0.0f}, kGold);
  parts.Box("Collar", shape, {0.08f, 0.24f, 0.2f}, {0.22f, 0.0f, 0.0f}, kDeepGold);
  parts.Box("Bit", shape, {0.13f, 0.26f, 0.13f}, {-0.42f, -0.17f, 0.0f}, kGold);
  parts.Box("Tooth", shape, {0.1f, 0.16f, 0.13f}, {-0.22f, -0.12f, 0.0f}, kGold);
  Sparks(root->transform());

  auto* reach = root->AddComponent<SphereCollider>();
  reach->SetIsTrigger(true);
  reach->SetRadius(kReach);
  auto* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);

  auto* key = root->AddComponent<KeyCollect>();
  // Index 1 is "Burst" because Sparks runs after the model is added; a child created between them
  // would break this lookup.
  key->collectParticle = root->transform()->GetChild(1)->GetComponent<ParticleSystem>();
  key->rgbd = body;
  root->SetActive(false);
  return key;
}
