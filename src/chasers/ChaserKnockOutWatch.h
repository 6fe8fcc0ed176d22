#pragma once
// Tells, once per chaser, when a chaser of the level goes down as a ragdoll and where, so that
// the camera can show a knock-out that happens behind the runner.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class Agent;

class ChaserKnockOutWatch : public Behaviour {
 public:
  /// The level's chasers.
  std::vector<Ref<Agent>> agents;
  /// Called with the chaser's world position on the frame its ragdoll is first seen.
  std::function<void(const Vector3&)> onKnockedOut;

  void LateUpdate() override;

 private:
  std::vector<bool> told_;
};
