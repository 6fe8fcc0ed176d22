#pragma once
// The attribution SDK: initialise with the developer key and the app's store identifier, start,
// and send events with text values. The keys are secrets: an implementation never logs them.
#include <map>
#include <string>

#include "platform/sdk/InstalledSdk.h"

class AttributionSdk : public InstalledSdk<AttributionSdk> {
 public:
  virtual ~AttributionSdk() = default;

  virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
  virtual void StartSDK() = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};
