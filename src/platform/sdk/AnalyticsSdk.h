#pragma once
// The analytics and remote-configuration SDK: a dependency check, a fetch of the remote values
// with its record of how the last fetch went, activation, a collection switch and event
// logging. Every continuation arrives on the main thread, from the main work queue.
#include <ctime>
#include <functional>
#include <string>

#include "platform/sdk/EventParameters.h"
#include "platform/sdk/InstalledSdk.h"

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

/// How the last fetch went.
struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  /// Why it failed; meaningful for Failure only.
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  /// When fetching is allowed again; meaningful for a Throttled failure only.
  std::time_t throttledEndTime = 0;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

/// A remote value as the SDK hands it out: its text and where it came from.
struct ConfigValue {
  std::string data;
  ValueSource source = ValueSource::StaticValue;
};

class AnalyticsSdk : public InstalledSdk<AnalyticsSdk> {
 public:
  virtual ~AnalyticsSdk() = default;

  /// Checks (and where it can, fixes) what the SDK needs; `done` hears the result.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  /// Fetches the remote values unless the last fetch is younger than `cacheExpirationSeconds`;
  /// `done` runs when the fetch has ended, and FetchInfo then tells how.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
  virtual FetchInfo Info() const = 0;
  /// Makes the fetched values the active ones; false when there was nothing new to activate.
  virtual bool Activate() = 0;
  /// The active value for `key`; a key with none reads as an empty static value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  /// One event with one parameter; dropped while collection is off.
  virtual void LogEvent(const std::string& name, const std::string& parameter, const EventValue& value) = 0;
};
