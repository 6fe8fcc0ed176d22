#include "course/FinishLineController.h"

#include "chasers/Agent.h"
#include "course/ContactMarkers.h"
#include "flow/GameManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "runner/Player.h"

void FinishLineController::Start() { levelSuccess = false; }

void FinishLineController::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(ContactMarkers::kAgent)) {
    if (Agent* agent = other.GetComponentInParent<Agent>()) agent->FallToVoid();
  }
  if (levelSuccess || other.gameObject()->name() != ContactMarkers::kPlayer) return;
  // The runner's trigger collider sits on a direct child of the object carrying Player.
  Transform* parent = other.transform()->parent();
  Player* runner = parent ? parent->gameObject()->GetComponent<Player>() : nullptr;
  // A runner that has lost (carried over the line by a leap) does not win as well.
  if (runner && runner->isDead) return;
  levelSuccess = true;
  if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Success;
  if (runner) runner->PlayerToCarAnimation();
  finishCube->SetActive(true);
}

void FinishLineController::OnCollisionEnter(Collision& collision) {
  Collider& other = *collision.collider;
  if (other.CompareTag(ContactMarkers::kPlayer)) {
    if (auto* runner = other.GetComponent<Player>()) runner->PlayerToCarAnimation();
  } else if (other.CompareTag(ContactMarkers::kAgent)) {
    if (auto* nav = other.GetComponentInParent<NavMeshAgent>()) {
      nav->SetDestination(other.transform()->position());
      nav->SetEnabled(false);
    }
  }
}
