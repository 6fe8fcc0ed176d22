/*
 * Starts the social SDK and logs the game's reports as app events. Init leads to Activate by one
 * of two paths: directly when the SDK is already initialised, or from the completion callback once
 * it reports success. The three Send methods look the SDK up anew and drop the event unless it is
 * initialised, so nothing is queued for later.
 */
#include "services/FacebookManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/SocialSdk.h"
#include "services/ServiceInstance.h"

FacebookManager* FacebookManager::instance = nullptr;

FacebookManager::~FacebookManager() {
  if (instance == this) instance = nullptr;
}

void FacebookManager::Awake() { ClaimServiceInstance(instance, this); }

void FacebookManager::Activate() {
  // Used without a null check: both callers have just tested Current() themselves.
  SocialSdk* sdk = SocialSdk::Current();
  sdk->ActivateApp();
  sdk->SetAdvertiserTrackingEnabled(true);
}

void FacebookManager::Init() {
  SocialSdk* sdk = SocialSdk::Current();
  if (!sdk) return;
  if (sdk->IsInitialized()) {
    Activate();
    return;
  }
  // Two callbacks: the first runs when initialisation ends, the second when the SDK's screen hides
  // or reveals the game, setting the time scale to 0 or 1 whatever it was before.
  sdk->Init(
      [] {
        // Looked up again instead of captured, since this runs later and the SDK may be gone by
        // then.
        SocialSdk* done = SocialSdk::Current();
        if (!done) return;
        // The callback says only that the attempt has ended; success has to be asked for.
        if (!done->IsInitialized()) {
          Log::Error("Failed to Initialize the Facebook SDK");
          return;
        }
        Activate();
      },
      [](bool shown) { Time::timeScale = shown ? 1.0f : 0.0f; });
}

void FacebookManager::SendLevelEvent(int level) {
  if (SocialSdk* sdk = SocialSdk::Current(); sdk && sdk->IsInitialized()) sdk->LogAppEvent("level_completion", {{"level", level}});
}

void FacebookManager::SendAdEvent(const std::string& adType) {
  if (SocialSdk* sdk = SocialSdk::Current(); sdk && sdk->IsInitialized()) sdk->LogAppEvent("ad_request", {{"ad_type", adType}});
}

void FacebookManager::SendQuitTimeEvent(int start, int end) {
  if (SocialSdk* sdk = SocialSdk::Current(); sdk && sdk->IsInitialized()) {
    // The bucket becomes one text value: 90 and 120 give "90_120".
    sdk->LogAppEvent("game_quit_time", {{"time", std::to_string(start) + "_" + std::to_string(end)}});
  }
}
