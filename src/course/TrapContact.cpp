#include "course/TrapContact.h"

#include <algorithm>

#include "chasers/Agent.h"
#include "course/ContactMarkers.h"
#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "runner/Player.h"

namespace {
// Chasers this near where the runner is hit, or where the throw lands it, stand dazed this
// long: they would otherwise wait there for it [Units: m, s of game time].
constexpr float kDazeReach = 7.0f;
constexpr float kDazeTime = Player::kRecoveryTime + 0.5f;
}  // namespace

bool TrapContact::IsChaser(const Collider& other) { return other.CompareTag(ContactMarkers::kAgent); }

bool TrapContact::IsRunner(const Collider& other) { return other.gameObject()->name() == ContactMarkers::kPlayer; }

void TrapContact::KnockOut(Collider& chaser) {
  if (Agent* agent = chaser.GetComponentInParent<Agent>()) agent->SetRagdollStatus(true);
}

void TrapContact::KnockBack(float force) {
  GameManager* gm = GameManager::Instance();
  Player* runner = gm ? gm->playerController.get() : nullptr;
  if (!runner || runner->isHit || runner->isDead || runner->Recovering()) return;
  runner->SetBack(force);
  if (!runner->Recovering()) return;
  // The throw and the recovery after it, with a moment to run clear.
  const Vector3 from = runner->player->position();
  for (const Ref<GameObject>& go : gm->agents) {
    Agent* chaser = go ? go->GetComponent<Agent>() : nullptr;
    if (!chaser) continue;
    const Vector3 p = chaser->transform()->position();
    if (std::min(Vector3::Distance(p, from), Vector3::Distance(p, runner->thrownTo)) < kDazeReach) chaser->Daze(kDazeTime);
  }
}
