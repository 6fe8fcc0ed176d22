/*
 * Keeps a behaviour's own on/off flag and hands the rest to the current engine, which must exist.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the engine is told, so OnEnable and OnDisable already see the new value.
  enabled_ = value;
  Engine::Current().SetBehaviourEnabled(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !IsDestroying();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { Engine::Current().StopAllRoutines(this); }
