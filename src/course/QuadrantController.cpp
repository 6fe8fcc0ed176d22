/*
 * Swaps Mask and Steps as the runner enters and leaves; Mask's own active state records which one
 * is showing, so a repeated enter or exit changes nothing.
 */
#include "course/QuadrantController.h"

#include "course/ContactMarkers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void QuadrantController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(ContactMarkers::kPlayer) || !Mask->activeInHierarchy()) return;
  Mask->SetActive(false);
  Steps->SetActive(true);
}

void QuadrantController::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(ContactMarkers::kPlayer) || Mask->activeInHierarchy()) return;
  Mask->SetActive(true);
  Steps->SetActive(false);
}
