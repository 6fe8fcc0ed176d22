/*
 * Runs the remote-configuration start-up as a chain of asynchronous steps and gates analytics
 * events on its outcome. Init checks the dependencies, its callback starts the fetch and switches
 * collection on, and FetchComplete activates the values and sets initialized. Until that flag is
 * set the Send methods drop their events, while GetValue asks the SDK regardless. Callbacks hold
 * the manager through a Ref and test it before use.
 */
#include "services/FirebaseManager.h"

#include <ctime>

#include "framework/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace {
// The platform's default date-and-time text of a wall-clock time, on the local clock.
std::string LocalText(std::time_t t) {
  std::tm local{};
  // The reentrant form fills the caller's own buffer instead of a shared static one.
  localtime_r(&t, &local);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
  return TavoSDK::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}.ToString();
}
}  // namespace

FirebaseManager* FirebaseManager::instance = nullptr;

FirebaseManager::~FirebaseManager() {
  if (instance == this) instance = nullptr;
}

void FirebaseManager::Awake() {
  // A second manager neither replaces the first nor is destroyed here, unlike with
  // ClaimServiceInstance.
  if (!instance) instance = this;
  DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Init() {
  AnalyticsSdk* sdk = AnalyticsSdk::Current();
  if (!sdk) {
    Log::Warning("Analytics: this build has no analytics SDK; no remote configuration is fetched.");
    return;
  }
  sdk->CheckAndFixDependenciesAsync([self = Ref<FirebaseManager>(this)](DependencyStatus status) {
    AnalyticsSdk* ready = AnalyticsSdk::Current();
    // Either the manager or the SDK may have gone while the check ran; without available
    // dependencies neither the fetch nor collection starts.
    if (!self || !ready || status != DependencyStatus::Available) return;
    self->FetchDataAsync();
    ready->SetAnalyticsCollectionEnabled(true);
  });
}

void FirebaseManager::FetchDataAsync() {
  if (AnalyticsSdk* sdk = AnalyticsSdk::Current()) {
    // A cache expiry of zero: every start fetches afresh.
    sdk->FetchAsync(0.0, [self = Ref<FirebaseManager>(this)] {
      if (self) self->FetchComplete();
    });
  }
}

void FirebaseManager::FetchComplete() {
  AnalyticsSdk* sdk = AnalyticsSdk::Current();
  if (!sdk) return;
  // The completion callback carries no result, so success or failure is read from the SDK's own
  // record.
  const FetchInfo info = sdk->Info();
  if (info.lastFetchStatus == LastFetchStatus::Success) {
    // Only success touches the flag; a later failed fetch leaves it as it was, so events keep
    // flowing after one good fetch.
    initialized = true;
    sdk->Activate();
  } else if (info.lastFetchStatus == LastFetchStatus::Failure) {
    if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
      // The throttle end is logged in local time, so it can be compared with the device's clock.
      Log::Error("Fetch throttled until " + LocalText(info.throttledEndTime));
    } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
      Log::Error("Fetch failed for unknown reason");
    }
  }
}

ConfigValue FirebaseManager::GetValue(const std::string& key) const {
  AnalyticsSdk* sdk = AnalyticsSdk::Current();
  // Without an SDK the caller gets a default-constructed value instead of an error.
  return sdk ? sdk->GetValue(key) : ConfigValue{};
}

void FirebaseManager::SendLevelEvent(int level) {
  if (AnalyticsSdk* sdk = AnalyticsSdk::Current(); sdk && initialized) sdk->LogEvent("level_completion", "level", level);
}

void FirebaseManager::SendAdEvent(const std::string& adType) {
  if (AnalyticsSdk* sdk = AnalyticsSdk::Current(); sdk && initialized) sdk->LogEvent("ad_request", "ad_type", adType);
}

void FirebaseManager::SendQuitTimeEvent(int start, int end) {
  if (AnalyticsSdk* sdk = AnalyticsSdk::Current(); sdk && initialized) {
    sdk->LogEvent("game_quit_time", "time", std::to_string(start) + "_" + std::to_string(end));
  }
}
