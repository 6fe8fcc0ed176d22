#pragma once
// The desktop's attribution SDK: events go to the shared event log under the service
// "attribution". The developer key and the store identifier are checked for their shape (22
// letters and digits; 10 digits) and never written anywhere.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AttributionSdk.h"

class EventLog;

class LocalAttribution final : public Behaviour, public AttributionSdk {
 public:
  static constexpr const char* kService = "attribution";

  /// Where events go; set before the object wakes.
  std::shared_ptr<EventLog> log;

  ~LocalAttribution() override { Uninstall(this); }
  /// Becomes the current attribution SDK.
  void Awake() override { Install(this); }

  void InitSDK(const std::string& devKey, const std::string& appId) override;
  void StartSDK() override;
  /// Kept once the SDK has started; dropped before.
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

 private:
  bool started_ = false;
};
