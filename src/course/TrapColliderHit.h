#pragma once
// A hit zone without motion of its own (a guillotine blade, a wrecking ball): knocks out the
// chasers and knocks back the runner that enter its trigger volume.
#include "platform/core/Behaviour.h"

class TrapColliderHit : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};
