#pragma once
// The social SDK: initialisation with its two callbacks, app activation, the advertiser-tracking
// flag and app events. Callbacks arrive on the main thread, from the main work queue.
#include <functional>
#include <string>

#include "platform/sdk/EventParameters.h"
#include "platform/sdk/InstalledSdk.h"

class SocialSdk : public InstalledSdk<SocialSdk> {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  /// `initialized` runs when initialisation has ended, however it went; `shown` whenever the
  /// SDK's own screens hide the game (false) or give it back (true).
  virtual void Init(std::function<void()> initialized, std::function<void(bool shown)> shown) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  /// An app event with no value to sum; dropped while the SDK is not initialised.
  virtual void LogAppEvent(const std::string& name, const EventParameters& parameters) = 0;
};
