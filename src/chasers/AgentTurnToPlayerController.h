#pragma once
// A trigger zone that turns chasers toward the runner while its body is inside, and back when
// it leaves, as long as the level is running.
#include "chasers/ZoneEvent.h"
#include "platform/core/Behaviour.h"

class AgentTurnToPlayerController : public Behaviour {
 public:
  ZoneEventList action_ToPlayer;
  ZoneEventList action_ToForward;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
