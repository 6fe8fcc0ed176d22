/*
 * Switches the covered objects off when shown and restores them when hidden, with hidden_ carrying
 * the list from one call to the other.
 */
#include "ui/CoverWhileShown.h"

#include "platform/core/GameObject.h"

void CoverWhileShown::OnEnable() {
  hidden_.clear();
  for (const Ref<GameObject>& go : covered) {
    // Objects already off are not recorded, so OnDisable won't reveal a panel that was closed
    // beforehand.
    if (!go || !go->activeSelf()) continue;
    go->SetActive(false);
    hidden_.push_back(go);
  }
}

void CoverWhileShown::OnDisable() {
  for (const Ref<GameObject>& go : hidden_) {
    // An object may have been destroyed while it was covered.
    if (go) go->SetActive(true);
  }
  hidden_.clear();
}
