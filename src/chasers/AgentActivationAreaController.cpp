/*
 * Fires its list when a collider tagged "Player" enters, then deactivates its own object.
 */
#include "chasers/AgentActivationAreaController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void AgentActivationAreaController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  ZoneEvent::Invoke(action);
  gameObject()->SetActive(false);
}
