#pragma once
// The finish line: a trigger volume across the course and solid posts beside it. The runner
// crossing the trigger wins the level once and starts its car ending; chasers entering the
// trigger fall off the course; chasers bumping into the posts stop where they are.
#include "platform/core/Behaviour.h"

class GameObject;

class FinishLineController : public Behaviour {
 public:
  /// Shown when the level is won.
  GameObject* finishCube = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  /// The runner has crossed this line in this level.
  bool levelSuccess = false;
};
