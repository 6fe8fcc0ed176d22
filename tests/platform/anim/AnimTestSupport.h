#pragma once
// Clips and controllers for the animation tests. A state's clip holds the root's local x at a
// value of its own, so the root's position tells which state was applied.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<AnimationClip> HoldClip(const std::string& name, float x, bool loop = true, float length = 1.0f) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, length, x));
  clip->loop = loop;
  return clip;
}

/// localPosition.x goes from 0 to 1 over the clip's second.
inline std::shared_ptr<AnimationClip> RampClip(const std::string& name, bool loop = true) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  clip->loop = loop;
  return clip;
}

/// An animator on a new object, woken after its controller is set.
inline Animator* AddAnimator(GameObject* go, std::shared_ptr<const AnimatorController> controller) {
  PrefabScope scope;
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::move(controller));
  return a;
}

inline float X(const Component* c) { return c->transform()->localPosition().x; }

/// Records event names in the order they fire.
struct EventLog {
  std::vector<std::string> names;
  void Listen(AnimationPlayer* p, const std::string& name) {
    p->AddEventHandler(name, [this, name] { names.push_back(name); });
  }
};
