/*
 * Taking the key updates the stored settings first, then switches off the collider and model,
 * plays the burst and leaves a timer to hide the object. ResetAll stops that timer and restores
 * the collider and model.
 */
#include "course/KeyGoldScript.h"

#include "framework/Timer.h"
#include "persistence/DataModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

void KeyGoldScript::StartAnimation() {
  if (!isActive) return;
  // Cleared before anything is counted, so a second call before ResetAll leaves the key count
  // unchanged.
  isActive = false;
  TavoSDK::DataModel::IntArray levels = TavoSDK::DataModel::SonKeyLeveli();
  // The stored array is the player's data: a shorter one is kept as it is, not grown.
  if (levels && levels->size() > 1) {
    (*levels)[1] = 1;
    TavoSDK::DataModel::SonKeyLeveli(levels);
  }
  // Counted even when the array above was null or too short to mark.
  TavoSDK::DataModel::KeyCount(TavoSDK::DataModel::KeyCount() + 1);
  if (colliderim) colliderim->SetEnabled(false);
  if (effect) {
    effect->gameObject()->SetActive(true);
    for (ParticleSystem* burst : effect->GetComponentsInChildren<ParticleSystem>()) burst->Play();
  }
  if (keySelf) keySelf->SetActive(false);
  // The callback holds a Ref instead of `this`, so it can test whether the object still exists
  // when the half second is over.
  const Ref<GameObject> self(gameObject());
  cor = TavoSDK::Timer::RunAfter(kHideSeconds, [self] {
    if (self) self->SetActive(false);
  });
}

void KeyGoldScript::ResetAll() {
  if (cor) cor->Stop();
  if (colliderim) colliderim->SetEnabled(true);
  if (effect) effect->gameObject()->SetActive(false);
  isActive = true;
  if (keySelf) keySelf->SetActive(true);
}
