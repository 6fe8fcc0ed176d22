#pragma once
// Rewarded videos for the game: a caller fills Reward, checks IsRewardedReady and asks for a
// video; when the SDK reports the video watched to its end and then closed, the manager runs
// Reward's callback. Every SDK event arrives on the main thread. A reward is paid at most once
// per video: events outside a video the manager asked for (a second close, a reward reported
// after the close) count for nothing, and a request while a video is under way starts no second
// one (that video pays what Reward holds when it closes).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class AdManager : public Behaviour {
 public:
  /// The mediation SDK's app key for iOS builds, from the settings; never logged.
  std::string IOS_APP_KEY;
  /// The app key for Android builds, from the settings; never logged.
  std::string ANDROID_APP_KEY;
  /// The key chosen at Init.
  std::string APP_KEY;
  /// Developer switch: every caller treats a video as available, and a request with none ready
  /// pays at once. Off whenever the manager is created.
  bool isTest = false;

  /// The one live manager.
  static AdManager* instance;
  /// The current video has reported its reward.
  static bool isRewardedCompleted;

  ~AdManager() override;
  /// Becomes the instance (a later duplicate destroys itself) and survives scene loads.
  void Awake() override;

  /// Starts the SDK with this platform's key and registers for its events. Once, at start-up.
  void Init();
  /// The SDK has a rewarded video ready to show.
  bool IsRewardedReady();
  /// Shows a video (the reward follows through its events), or pays at once in test mode when
  /// none is ready.
  void ShowRewardedVideo();

  // The SDK's events.
  void OnVideoShow();
  void OnVideoComplete(const std::string& placement);
  /// Pays the pending reward when the video reported it; else tells the listeners.
  void OnVideoDismiss();
  void OnVideoFailToShow(const std::string& error);
  void RewardedVideoAvailabilityChangedEvent(bool available);

  /// `listener` runs, on the main thread, whenever a video that was asked for ends without
  /// paying: closed before its reward, or failed to show. A screen that waits for the reward
  /// releases itself there.
  void AddClosedWithoutRewardListener(std::function<void()> listener);

 private:
  void TellClosedWithoutReward();

  /// A video was asked for (or paid at once in test mode) and has not closed or failed yet.
  bool videoUnderWay_ = false;
  std::vector<std::function<void()>> closedWithoutReward_;
};
