/*
 * Polls the player every frame through a one-way sequence: open the bar once when the player is
 * active, then, from a later frame on, stop the rush once.
 */
#include "content/FeverRushStarter.h"

#include "course/FeverRushController.h"
#include "platform/physics/Collider.h"
#include "runner/Player.h"

void FeverRushStarter::Update() {
  if (stopped_) return;
  if (!started_) {
    if (!player->isActive()) return;
    started_ = true;
    feverRush->OpenFeverBar();
    return;
  }
  // The car ending switches the body's collider off.
  const Collider* body = player->transform()->GetChild(0)->gameObject()->GetComponent<Collider>();
  // With no collider on the first child, only isDead can end the rush.
  if (player->isDead || (body && !body->enabled())) {
    stopped_ = true;
    feverRush->StopFeverRush();
  }
}
