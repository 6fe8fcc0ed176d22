#pragma once
// A trigger zone on the course that wakes chasers: the first time the runner (tagged "Player")
// enters it, it fires its list and switches itself off for the rest of the level.
#include "chasers/ZoneEvent.h"
#include "platform/core/Behaviour.h"

class AgentActivationAreaController : public Behaviour {
 public:
  /// Usually SetAgentActiveToFollow of the chasers it wakes.
  ZoneEventList action;

  void OnTriggerEnter(Collider& other) override;
};
