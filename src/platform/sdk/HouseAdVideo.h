#pragma once
// The desktop's rewarded videos: the game's own advertisement on the house-ad screen. A video
// is ready a load delay after Init and after each close; showing it plays for a fixed length,
// grants the reward when it has played, and closes when the player closes the screen. Both
// clocks run on unscaled time, so a paused game (time scale 0) still plays its video and
// headless runs are the same run every time. Events go through the main work queue: the player's
// press on a close control never runs game code inside the button's own handler.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RewardedVideoSdk.h"

class HouseAdScreen;

class HouseAdVideo final : public Behaviour, public RewardedVideoSdk {
 public:
  /// The placement every reward names.
  static constexpr const char* kPlacement = "DefaultRewardedVideo";

  /// No video ever loads, as from an ad network with nothing to offer: every show fails.
  bool noFill = false;
  /// [Units: s of unscaled time, >= 0] from Init, and from each close, until a video is ready.
  float loadDelaySeconds = 2.0f;
  /// [Units: s of unscaled time, > 0] how long a video plays before it pays.
  float videoSeconds = 8.0f;
  /// Where videos play; set before the object wakes, when the screen's close requests are taken.
  Ref<HouseAdScreen> screen;

  ~HouseAdVideo() override;

  void Init(const std::string& appKey, RewardedVideoEvents events) override;
  bool IsRewardedVideoAvailable() const override { return state_ == State::Ready; }
  void ShowRewardedVideo() override;
  /// Closes the showing video: with its reward once it has played, without before.
  void Close();
  bool isShowing() const { return state_ == State::Showing; }

  /// Becomes the current SDK and takes the screen's close requests.
  void Awake() override;
  /// Runs the load and the video on unscaled time.
  void Update() override;

 private:
  enum class State { Empty, Loading, Ready, Showing };
  void StartLoading();
  /// The seconds the showing video has played.
  float Played() const;
  void Grant();
  static void Post(std::function<void()> event);

  State state_ = State::Empty;
  /// [Units: s of unscaled time] when loading ends, or when the showing video started.
  double since_ = 0.0;
  bool granted_ = false;
  RewardedVideoEvents events_;
};
