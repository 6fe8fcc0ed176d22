#pragma once
// The ad mediation SDK, rewarded videos only: initialise with an app key, ask whether a video
// is ready, show it, and hear its events. An implementation delivers every event on the main
// thread, from the main work queue, in the order opened, reward granted, closed for one video;
// never from inside the call that caused it.
#include <functional>
#include <string>

struct RewardedVideoEvents {
  std::function<void()> opened;
  /// The video was watched far enough to pay; `placement` names where it was shown.
  std::function<void(const std::string& placement)> rewardGranted;
  std::function<void()> closed;
  std::function<void(bool available)> availabilityChanged;
  /// Show was asked while no video was ready; `error` says why.
  std::function<void(const std::string& error)> showFailed;
};

class RewardedVideoSdk {
 public:
  virtual ~RewardedVideoSdk() = default;

  /// Starts the SDK: it loads videos from now on and reports to `events`. The key is the SDK's
  /// secret; an implementation never logs it.
  virtual void Init(const std::string& appKey, RewardedVideoEvents events) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Shows the ready video; without one, reports showFailed.
  virtual void ShowRewardedVideo() = 0;

  /// The installed SDK, or nullptr when the game has none (no video is ever ready then).
  static RewardedVideoSdk* Current();
  /// Makes `sdk` (owned by the caller) current.
  static void Install(RewardedVideoSdk* sdk);
  /// Removes `sdk` if it is current: a stale SDK going away leaves a newer one in place.
  static void Uninstall(RewardedVideoSdk* sdk);
};
