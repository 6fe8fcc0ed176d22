/*
 * Keeps a pool of reminder texts and ties their scheduling to application focus. Each focus change
 * shuffles the pool in place; losing focus then schedules its first seven entries, and regaining
 * it re-initialises the plugin, which cancels them. Init performs the same cancelling at start-up,
 * so reminders from an earlier run do not linger.
 */
#include "services/LocalNotiManager.h"

#include <span>

#include "framework/Helper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalNotificationsSdk.h"

LocalNotiManager* LocalNotiManager::instance = nullptr;

namespace {
// The texts carry invisible characters of their own: U+FE0F after the no-entry sign, U+200D
// before one of the two thief titles.
const NotificationData kPool = {"Dogs fell into pool!\U0001F436", "Come and save them from drowning!\U0001F436"};
const NotificationData kOwners = {"Dog owners are very upset! \U0001F62D", "Save the dogs and make them happy!\U0001F4AA"};
const NotificationData kBarrier = {"Dogs cannot cross the balance barrier!\u26D4\uFE0F", "Take them in your arms and carry across!\U0001F463"};
const NotificationData kThievesJoined = {"\u200DThieves are kidnapped the dogs!\U0001F9B9", "Play to rescue the dogs!\U0001F6A8"};
const NotificationData kSos = {"Dogs fell into pool!\U0001F198", "Come and save them from drowning!\U0001F436"};
const NotificationData kThieves = {"Thieves are kidnapped the dogs!\U0001F9B9", "Play to rescue the dogs!\U0001F6A8"};
}  // namespace

std::array<NotificationData, LocalNotiManager::kMessageCount> LocalNotiManager::DefaultMessages() {
  // Fourteen slots filled from six texts: owners and barrier four times each, SOS three times, the
  // other three once. The repeats weight the draw, so one batch of seven can hold the same text
  // more than once. The number of entries must match kMessageCount.
  return {kPool, kOwners, kBarrier, kThievesJoined, kSos, kOwners, kBarrier, kSos, kOwners, kBarrier, kThieves, kSos, kOwners, kBarrier};
}

LocalNotiManager::~LocalNotiManager() {
  if (instance == this) instance = nullptr;
}

void LocalNotiManager::Awake() {
  // The first manager wins; the duplicate returns before it can take over the pointer or be marked
  // to survive scene loads.
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void LocalNotiManager::Init() {
  LocalNotificationsSdk* sdk = LocalNotificationsSdk::Current();
  if (!sdk) {
    Log::Warning("Local notifications: this build has no notifications plugin; no reminder will be scheduled.");
    return;
  }
  // The argument asks the plugin to cancel what is still pending.
  sdk->Initialize(true);
}

void LocalNotiManager::OnApplicationFocus(bool focus) {
  // Done before the SDK lookup and for both directions, so the order also changes on a gain of
  // focus or without a plugin.
  TavoSDK::Helper::ShuffleArray(std::span<NotificationData>(messages));
  LocalNotificationsSdk* sdk = LocalNotificationsSdk::Current();
  if (!sdk) return;
  if (focus) {
    sdk->Initialize(true);
    return;
  }
  // The rest of the shuffled pool waits for another time.
  for (int j = 0; j < kScheduledCount; ++j) {
    // Counted from j + 1 so that none fires at once: j = 0 gives 23 hours, j = 6 gives 161.
    const int hours = kHoursApart * (j + 1);
    // The plugin takes the delay in seconds: 23 hours become 82800.
    sdk->SendNotification(messages[j].title, messages[j].message, hours * 3600.0, kSmallIcon, kLargeIcon, "");
  }
}
