#pragma once
// The game's one door for reports: won levels (to the attribution SDK and the social manager),
// rewarded-video shows and completions, and how long the game ran before it quit (both to the
// social manager only). The run time is measured from Init, on the wall clock.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

class AppsFlyerManager : public Behaviour {
 public:
  /// The ad reports.
  enum class AdsEvents : int32_t { Rewarded_Request = 0, Rewarded_Show = 1, Rewarded_Completion = 2 };

  /// A run-time bucket [Units: s]: the run lasted more than `start` and at most `end`.
  struct QuitTimeBucket {
    int start;
    int end;
  };

  /// The manager in use.
  static AppsFlyerManager* instance;
  /// The attribution developer key (22 letters and digits), from the settings; never logged.
  std::string devKey;
  /// The app's store identifier (10 digits), from the settings; never logged.
  std::string appId;
  /// Set by Init: the start of the measured run time.
  std::chrono::system_clock::time_point gameStartTime;

  ~AppsFlyerManager() override;
  /// Becomes the instance and survives scene loads; a later manager's object is destroyed.
  void Awake() override;
  /// Reports the run time, once per run of the game.
  void OnApplicationQuit() override;

  /// Starts the run time and the attribution SDK. Once, at start-up.
  void Init();
  /// The level just won: "level_completion" with the level number shown to the player.
  void SendLevelEvent();
  void SendAdEvent(AdsEvents adsEvent);
  /// The run time since Init, as its bucket, to the social manager.
  void SendQuitTimeEvent();

  /// The bucket of a run of `seconds`.
  static QuitTimeBucket BucketOf(float seconds);
  static const char* NameOf(AdsEvents adsEvent);

 private:
  bool started_ = false;
};
