#pragma once
// The local-notifications plugin: notifications scheduled by the game for later, shown by the
// device when they fall due whether or not the game is in front.
#include <string>

#include "platform/sdk/InstalledSdk.h"

class LocalNotificationsSdk : public InstalledSdk<LocalNotificationsSdk> {
 public:
  virtual ~LocalNotificationsSdk() = default;

  /// Starts the plugin. With `cancelPending` every notification still scheduled (by this run or
  /// an earlier one) is dropped, and those on screen are closed; without, what an earlier run
  /// scheduled for later is kept.
  virtual void Initialize(bool cancelPending) = 0;
  /// Schedules one notification `delaySeconds` [>= 0] from now. The icons are names of the
  /// app's images; `customData` travels with it untouched.
  virtual void SendNotification(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
                                const std::string& largeIcon, const std::string& customData) = 0;
};
