/*
 * Passes the agent's requests to the NavigationSystem it registers with on enable. The pointer is
 * dropped on disable; without it requests return false, and speed and distance read zero.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationSystem.h"

bool NavMeshAgent::SetDestination(const Vector3& target) {
  return system_ && system_->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
  if (hasDestination_) return destination_;
  return transform()->position();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  return system_ && isActiveAndEnabled() && system_->Warp(*this, position);
}

Vector3 NavMeshAgent::velocity() const { return system_ ? system_->Velocity(*this) : Vector3::zero(); }

float NavMeshAgent::remainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }

void NavMeshAgent::OnEnable() {
  system_ = &Engine::Current().System<NavigationSystem>();
  system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
  // The pointer is null if OnEnable has not run, and then there is nothing to undo.
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
}
