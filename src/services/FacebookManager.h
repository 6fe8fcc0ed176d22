#pragma once
// The social SDK: started (or, when already started, told the app is active) at start-up, with
// advertiser tracking on; the game's reports are logged as app events while the SDK says it is
// initialised, and dropped before. The SDK's own screens pause the game while they cover it.
#include <string>

#include "platform/core/Behaviour.h"

class FacebookManager : public Behaviour {
 public:
  /// The manager in use.
  static FacebookManager* instance;

  ~FacebookManager() override;
  /// Becomes the instance and survives scene loads; a later manager's object is destroyed.
  void Awake() override;

  /// Once, at start-up.
  void Init();
  /// "level_completion" with the integer "level".
  void SendLevelEvent(int level);
  /// "ad_request" with the text "ad_type".
  void SendAdEvent(const std::string& adType);
  /// "game_quit_time" with the text "time" = start, "_", end.
  void SendQuitTimeEvent(int start, int end);

 private:
  /// The app is active and advertiser tracking on.
  static void Activate();
};
