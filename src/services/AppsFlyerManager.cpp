/*
 * Fans gameplay reports out to the attribution SDK and to FacebookManager, looking each one up
 * when a report is sent and skipping it if absent. Init stamps the start time and sets started_,
 * which OnApplicationQuit checks before the elapsed seconds are turned into a bucket and passed
 * on. Level reports go to both targets, ad and quit-time reports to FacebookManager alone.
 */
#include "services/AppsFlyerManager.h"

#include "persistence/LevelData.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/FacebookManager.h"
#include "services/ServiceInstance.h"

AppsFlyerManager* AppsFlyerManager::instance = nullptr;

AppsFlyerManager::~AppsFlyerManager() {
  // A duplicate turned away in Awake is destructed too, and must not clear the pointer to the
  // manager that stays.
  if (instance == this) instance = nullptr;
}

void AppsFlyerManager::Awake() { ClaimServiceInstance(instance, this); }

void AppsFlyerManager::OnApplicationQuit() {
  // A manager that never started has no run time to tell.
  if (started_ && instance == this) SendQuitTimeEvent();
}

void AppsFlyerManager::Init() {
  // Stamped before the SDK lookup, so the quit time can be reported even in a build without the
  // attribution SDK.
  gameStartTime = std::chrono::system_clock::now();
  started_ = true;
  if (AttributionSdk* sdk = AttributionSdk::Current()) {
    // The key and app id have to be handed over before StartSDK begins the session.
    sdk->InitSDK(devKey, appId);
    sdk->StartSDK();
  }
}

void AppsFlyerManager::SendLevelEvent() {
  const int level = LevelData::uILevelIndex;
  if (AttributionSdk* sdk = AttributionSdk::Current()) sdk->SendEvent("level_completion", {{"level", std::to_string(level)}});
  if (FacebookManager::instance) FacebookManager::instance->SendLevelEvent(level);
}

void AppsFlyerManager::SendAdEvent(AdsEvents adsEvent) {
  if (FacebookManager::instance) FacebookManager::instance->SendAdEvent(NameOf(adsEvent));
}

void AppsFlyerManager::SendQuitTimeEvent() {
  // Wall-clock difference, so time the game spent suspended counts as well.
  const float seconds = std::chrono::duration<float>(std::chrono::system_clock::now() - gameStartTime).count();
  const QuitTimeBucket bucket = BucketOf(seconds);
  if (FacebookManager::instance) FacebookManager::instance->SendQuitTimeEvent(bucket.start, bucket.end);
}

AppsFlyerManager::QuitTimeBucket AppsFlyerManager::BucketOf(float seconds) {
  // The upper ends of the buckets, each bucket starting where the one before ends.
  static constexpr int kEnds[] = {15, 30, 45, 60, 90, 120, 180, 240, 300, 360, 600};
  // A wall clock set back during the run can make the difference negative; such a run is reported
  // as 0 to 0.
  if (seconds <= 0.0f) return {0, 0};
  int start = 0;
  for (int end : kEnds) {
    // Upper ends are inclusive: 15 s gives {0, 15}, while 100 s passes 90 and gives {90, 120}.
    if (seconds <= static_cast<float>(end)) return {start, end};
    start = end;
  }
  // Anything above 600 s lands here; 9999 is only a label for the open end, so a run of 20000 s
  // gets it too.
  return {600, 9999};
}

const char* AppsFlyerManager::NameOf(AdsEvents adsEvent) {
  switch (adsEvent) {
    case AdsEvents::Rewarded_Request: return "Rewarded_Request";
    case AdsEvents::Rewarded_Show: return "Rewarded_Show";
    case AdsEvents::Rewarded_Completion: return "Rewarded_Completion";
  }
  // Reached only by a value outside the enumerators, which is then reported as a request.
  return "Rewarded_Request";
}
