/*
 * Builds three clouds from two nested pivots each: the outer one holds the cloud's place and its
 * Animator, the inner one carries four spheres and is what the animation moves. The Animators
 * share one controller, created on first use, and are handed to the CloudController in build
 * order.
 */
#include "content/course/CloudPrefab.h"

#include <memory>
#include <string>

#include "content/runner/PartBuilder.h"
#include "course/CloudController.h"
#include "platform/anim/Animator.h"

namespace {
// A full trip there and back: 6 m across in 8 s, then 6 m back in another 8 s.
constexpr float kDriftPeriod = 16.0f;  // [Units: s]
constexpr float kDrift = 3.0f;          // [Units: m]

std::shared_ptr<const AnimatorController> DriftController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Drift");
    clip->loop = true;
    // The path must match the name of the pivot under each Animator's object. The curve ends at
    // the x it started from, so the loop has no jump.
    clip->SetCurve("Puffs", "localPosition.x", AnimationCurve({{0.0f, -kDrift}, {kDriftPeriod * 0.5f, kDrift}, {kDriftPeriod, -kDrift}}));
    auto c = std::make_shared<AnimatorController>();
    c->name = "Cloud";
    c->AddLayer("Base").AddState("Drift", clip);
    return c;
  }();
  return controller;
}
}  // namespace

CloudController* CloudPrefab::Build(Transform* parent, PartBuilder& parts) {
  GameObject* root = GameObject::Create("Clouds", parent);
  auto* clouds = root->AddComponent<CloudController>();
  const Color white = Color::FromBytes(250, 252, 255);
  const Vector3 places[3] = {{-14.0f, 16.0f, 30.0f}, {16.0f, 19.0f, 70.0f}, {-18.0f, 22.0f, 120.0f}};
  for (int i = 0; i < 3; ++i) {
    Transform* cloud = PartBuilder::Pivot("Cloud" + std::to_string(i), root->transform(), places[i]);
    Transform* puffs = PartBuilder::Pivot("Puffs", cloud, Vector3::zero());
    parts.Sphere("Puff0", puffs, 2.2f, {0.0f, 0.0f, 0.0f}, white);
    parts.Sphere("Puff1", puffs, 1.6f, {-2.4f, -0.4f, 0.3f}, white);
    parts.Sphere("Puff2", puffs, 1.8f, {2.3f, -0.3f, -0.2f}, white);
    parts.Sphere("Puff3", puffs, 1.3f, {0.8f, 1.3f, 0.5f}, white);
    auto* animator = cloud->gameObject()->AddComponent<Animator>();
    animator->SetController(DriftController());
    // Each cloud at its own point of the drift.
    animator->Play("Drift", 0, static_cast<float>(i) / 3.0f);
    clouds->animators.push_back(animator);
  }
  return clouds;
}
