#pragma once
// A trigger zone that sends chasers at the runner each time the runner's body enters it while
// the level is running.
#include "chasers/ZoneEvent.h"
#include "platform/core/Behaviour.h"

class AgentEatPlayerController : public Behaviour {
 public:
  /// Usually SetToEat of nearby chasers.
  ZoneEventList action_ToEat;

  void OnTriggerEnter(Collider& other) override;
};
