#include "ui/SingleNotification.h"

#include "framework/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void SingleNotification::Init(NotiMessages mes) {
  if (!textim) textim = GetComponentInChildren<Text>(true);
  if (!anim) anim = GetComponentInChildren<Animator>(true);
  textim->text = messages[static_cast<size_t>(mes)];
  // What the player was told, for a log that tells the whole story (and tests that read it).
  Log::Debug("Toast: " + textim->text);
  if (animCor) StopRoutine(animCor);
  // From the start, so a toast re-used while still visible pops up again.
  anim->Play("notiAnim", -1, 0.0f);
  animCor = StartRoutine(TavoSDK::Timer::TimeSteps(kShowTime, [this] {
    animCor = {};
    gameObject()->SetActive(false);
  }));
}
