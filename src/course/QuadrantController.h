#pragma once
// A course section that shows `Steps` instead of its cover `Mask` while the runner is inside.
#include "platform/core/Behaviour.h"

class GameObject;

class QuadrantController : public Behaviour {
 public:
  GameObject* Mask = nullptr;
  GameObject* Steps = nullptr;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
