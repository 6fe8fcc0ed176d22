#pragma once
// The desktop's analytics and remote configuration. The remote values are read from
// remote-config.json in the data folder, on a worker thread, as a server would be asked:
//   {"throttledUntil": "2026-12-25T12:00:00Z", "values": {"coinsPerLevel": 50, "theme": "night"}}
// Both fields are optional. A missing file is a successful fetch with no values; a
// "throttledUntil" still to come makes the fetch fail as throttled until then; a file that is
// not such an object makes it fail with an error naming the file and the field. Events go to the
// shared event log under the service "analytics" while collection is on.
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AnalyticsSdk.h"

class EventLog;

class LocalAnalytics final : public Behaviour, public AnalyticsSdk {
 public:
  static constexpr const char* kService = "analytics";
  static constexpr const char* kConfigFileName = "remote-config.json";

  /// Where events go; set before the object wakes.
  std::shared_ptr<EventLog> log;
  /// The remote configuration's file; set before the object wakes.
  std::string configFile;

  /// What one fetch of the file gives.
  struct Fetched {
    FetchInfo info;
    std::map<std::string, std::string> values;
    /// Why the file was refused (a Failure with reason Error), naming the file and the field.
    std::string error;
  };
  /// A fetch of `file` at `now`.
  static Fetched Read(const std::string& file, std::time_t now);

  ~LocalAnalytics() override;
  /// Becomes the current analytics SDK.
  void Awake() override;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
  FetchInfo Info() const override { return info_; }
  bool Activate() override;
  ConfigValue GetValue(const std::string& key) const override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collection_ = enabled; }
  void LogEvent(const std::string& name, const std::string& parameter, const EventValue& value) override;

 private:
  /// Takes the worker's result on the main thread.
  void Take(Fetched fetched);

  std::thread fetch_;
  FetchInfo info_;
  /// Wall-clock time of the last successful fetch.
  std::time_t fetchedAt_ = 0;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool newValues_ = false;
  bool collection_ = false;
};
