#pragma once
// The desktop's social SDK: initialisation ends on the next frame, app events go to the shared
// event log under the service "social" once it has. The desktop has no screens of the SDK's own,
// so the game is never hidden.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/SocialSdk.h"

class EventLog;

class LocalSocial final : public Behaviour, public SocialSdk {
 public:
  static constexpr const char* kService = "social";

  /// Where events go; set before the object wakes.
  std::shared_ptr<EventLog> log;
  /// The app's id with the social network, from the settings; never logged.
  std::string appId;

  ~LocalSocial() override { Uninstall(this); }
  /// Becomes the current social SDK.
  void Awake() override { Install(this); }

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> initialized, std::function<void(bool shown)> shown) override;
  /// Logged as the event "app_activated".
  void ActivateApp() override;
  void SetAdvertiserTrackingEnabled(bool enabled) override { advertiserTracking_ = enabled; }
  void LogAppEvent(const std::string& name, const EventParameters& parameters) override;

  bool advertiserTracking() const { return advertiserTracking_; }

 private:
  bool initialized_ = false;
  bool advertiserTracking_ = false;
};
