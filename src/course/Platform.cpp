/*
 * Hands the selected theme to the animator together with the Action flag, which stays set after
 * the contact ends and is cleared when the tile is disabled.
 */
#include "course/Platform.h"

#include "course/ContactMarkers.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

void Platform::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(ContactMarkers::kPlayer) && !other.CompareTag(ContactMarkers::kBomb)) return;
  animator->SetInteger("ThemeID", LevelData::selectedThemeIndex);
  animator->SetBool("Action", true);
}

void Platform::OnDisable() { animator->SetBool("Action", false); }
