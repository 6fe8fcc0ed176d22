/*
 * Builds a fixed pool of toasts in Start and reuses them in turn. SendANoti takes the slot at
 * notificationIndex, brings it to the front, activates and fills it, then advances the index.
 * NotificationReference and ContainerCanvas must be set before Start runs.
 */
#include "ui/InGameNotificationManager.h"

#include "framework/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/SingleNotification.h"

InGameNotificationManager* InGameNotificationManager::instance = nullptr;
int InGameNotificationManager::notificationIndex = 0;

InGameNotificationManager::~InGameNotificationManager() {
  if (instance == this) instance = nullptr;
}

void InGameNotificationManager::Awake() {
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void InGameNotificationManager::Start() {
  // Counted later than the loop below, so the pooled toasts are included in the number SendANoti
  // uses for the front position.
  StartRoutine(TavoSDK::Timer::TimeSteps(1.0f, [this] { childCountOfCanvas = ContainerCanvas->childCount(); }));
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* toast = NotificationReference(ContainerCanvas);
    SingleNotis[static_cast<size_t>(i)] = toast;
    // Kept beside the toast so that reordering needs no component lookup for each message.
    moveToFront[static_cast<size_t>(i)] = toast->GetComponent<RectTransform>();
    // Pooled toasts stay hidden until SendANoti activates them.
    toast->SetActive(false);
  }
}

void InGameNotificationManager::SendANoti(NotiMessages mes) {
  const auto k = static_cast<size_t>(notificationIndex);
  // The last position, so the newest toast is drawn over the others.
  moveToFront[k]->transform()->SetSiblingIndex(childCountOfCanvas - 1);
  SingleNotis[k]->SetActive(true);
  SingleNotis[k]->GetComponent<SingleNotification>()->Init(mes);
  // Slots run 0, 1, 2, 0, so a fourth toast takes over the first one even if it is still on
  // screen.
  notificationIndex = (notificationIndex + 1) % kPoolSize;
}
