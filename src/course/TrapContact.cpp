/*
 * Tells chasers by tag and the runner by object name, then acts on the Agent found from the
 * collider or on the game manager's runner.
 */
#include "course/TrapContact.h"

#include "chasers/Agent.h"
#include "course/ContactMarkers.h"
#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "runner/Player.h"

bool TrapContact::IsChaser(const Collider& other) { return other.CompareTag(ContactMarkers::kAgent); }

bool TrapContact::IsRunner(const Collider& other) { return other.gameObject()->name() == ContactMarkers::kPlayer; }

void TrapContact::KnockOut(Collider& chaser) {
  if (Agent* agent = chaser.GetComponentInParent<Agent>()) agent->SetRagdollStatus(true);
}

// Takes no collider: the runner comes from the game manager, so callers test IsRunner first, and
// without a manager or runner nothing happens.
void TrapContact::KnockBack(float force) {
  GameManager* gm = GameManager::Instance();
  Player* runner = gm ? gm->playerController.get() : nullptr;
  if (!runner || runner->isHit || runner->isDead) return;
  runner->SetBack(force);
}
