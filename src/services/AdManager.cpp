#include "services/AdManager.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "services/AppsFlyerManager.h"
#include "services/Reward.h"

AdManager* AdManager::instance = nullptr;
bool AdManager::isRewardedCompleted = false;

AdManager::~AdManager() {
  if (instance == this) instance = nullptr;
}

void AdManager::Awake() {
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  isTest = false;
}

void AdManager::Init() {
  APP_KEY = Application::platform() == RuntimePlatform::Android ? ANDROID_APP_KEY : IOS_APP_KEY;
  RewardedVideoSdk* sdk = RewardedVideoSdk::Current();
  if (!sdk) {
    Log::Warning("Rewarded videos: this build has no video SDK; no video will be offered.");
    return;
  }
  // The SDK outlives no engine, but a handler may run after this manager is gone.
  const Ref<AdManager> self(this);
  RewardedVideoEvents events;
  events.opened = [self] {
    if (self) self->OnVideoShow();
  };
  events.closed = [self] {
    if (self) self->OnVideoDismiss();
  };
  events.availabilityChanged = [self](bool available) {
    if (self) self->RewardedVideoAvailabilityChangedEvent(available);
  };
  events.rewardGranted = [self](const std::string& placement) {
    if (self) self->OnVideoComplete(placement);
  };
  events.showFailed = [self](const std::string& error) {
    if (self) self->OnVideoFailToShow(error);
  };
  sdk->Init(APP_KEY, std::move(events));
}

bool AdManager::IsRewardedReady() {
  RewardedVideoSdk* sdk = RewardedVideoSdk::Current();
  return sdk && sdk->IsRewardedVideoAvailable();
}

void AdManager::ShowRewardedVideo() {
  // The video under way pays whatever Reward holds when it closes.
  if (videoUnderWay_) return;
  if (IsRewardedReady()) {
    videoUnderWay_ = true;
    RewardedVideoSdk::Current()->ShowRewardedVideo();
  } else if (isTest) {
    videoUnderWay_ = true;
    isRewardedCompleted = true;
    OnVideoDismiss();
  }
}

void AdManager::OnVideoShow() {
  isRewardedCompleted = false;
  if (AppsFlyerManager::instance) AppsFlyerManager::instance->SendAdEvent(AppsFlyerManager::AdsEvents::Rewarded_Show);
}

void AdManager::OnVideoComplete(const std::string&) {
  // A reward reported after its video closed would pay at a later, stray close.
  if (videoUnderWay_) isRewardedCompleted = true;
  if (AppsFlyerManager::instance) AppsFlyerManager::instance->SendAdEvent(AppsFlyerManager::AdsEvents::Rewarded_Completion);
}

void AdManager::OnVideoDismiss() {
  if (!videoUnderWay_) return;
  videoUnderWay_ = false;
  if (!isRewardedCompleted) {
    TellClosedWithoutReward();
    return;
  }
  switch (Reward::type) {
    case AdType::SkipLevel:
    case AdType::VideoGoldX:
    case AdType::SuccessClaimX:
    case AdType::GetKey:
    case AdType::FillBarKeep:
      // A copy: the callback may fill Reward for its next request.
      if (std::function<void()> pay = Reward::callback) pay();
      break;
    case AdType::None:
    case AdType::FlyingGoldX: break;
  }
  isRewardedCompleted = false;
}

void AdManager::OnVideoFailToShow(const std::string& error) {
  if (!videoUnderWay_) return;
  videoUnderWay_ = false;
  Log::Warning("Rewarded video could not be shown: " + error + ".");
  TellClosedWithoutReward();
}

// Callers ask IsRewardedReady when they offer a video, so a change needs no record here.
void AdManager::RewardedVideoAvailabilityChangedEvent(bool) {}

void AdManager::AddClosedWithoutRewardListener(std::function<void()> listener) { closedWithoutReward_.push_back(std::move(listener)); }

void AdManager::TellClosedWithoutReward() {
  // A copy: a listener may add listeners.
  std::vector<std::function<void()>> listeners = closedWithoutReward_;
  for (auto& listener : listeners) {
    if (listener) listener();
  }
}
