#pragma once
// A key that counts itself in the stored settings when its animation starts: it bursts, its
// model goes at once and its object hides half a second later (wall clock), unless ResetAll
// brings it back first. It is taken once per ResetAll; it starts untakeable.
#include <memory>

#include "framework/TavoCoroutine.h"
#include "platform/core/Behaviour.h"

class Collider;
class GameObject;
class ParticleSystem;

class KeyGoldScript : public Behaviour {
 public:
  Collider* colliderim = nullptr;
  /// Played with its child effects when the key is taken.
  ParticleSystem* effect = nullptr;
  /// The visible key model.
  GameObject* keySelf = nullptr;
  /// The wait before the object hides.
  std::shared_ptr<TavoSDK::TavoCoroutine> cor;
  /// The key can be taken.
  bool isActive = false;

  /// From taken to hidden [Units: s of wall-clock time].
  static constexpr float kHideSeconds = 0.5f;

  void StartAnimation();
  void ResetAll();
};
