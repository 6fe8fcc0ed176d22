#pragma once
// The desktop's game-analytics SDK: progression events go to the shared event log under the
// service "gameAnalytics" as the event "progression", once the SDK is initialised.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/GameAnalyticsSdk.h"

class EventLog;

class LocalGameAnalytics final : public Behaviour, public GameAnalyticsSdk {
 public:
  static constexpr const char* kService = "gameAnalytics";

  /// Where events go; set before the object wakes.
  std::shared_ptr<EventLog> log;
  /// The game's key with the service, from the settings; never logged.
  std::string gameKey;

  ~LocalGameAnalytics() override { Uninstall(this); }
  /// Becomes the current game-analytics SDK.
  void Awake() override { Install(this); }

  void Initialize() override;
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01, const std::string& progression02, int score) override;

 private:
  bool initialized_ = false;
};
