/*
 * Runs callback lists in order, skipping empty callbacks, and tells the runner's contacts from
 * others.
 */
#include "chasers/ZoneEvent.h"

#include "flow/GameManager.h"
#include "platform/physics/Collider.h"

void ZoneEvent::Invoke(const ZoneEventList& list) {
  for (const auto& callback : list) {
    if (callback) callback();
  }
}

bool ZoneEvent::IsRunnerDuringRun(const Collider& other) {
  const GameManager* gm = GameManager::Instance();
  // Without a game manager no contact counts.
  if (!gm || gm->gameStates == GameStates::Success || gm->gameStates == GameStates::Fail) return false;
  return other.gameObject()->name() == "Player";
}
