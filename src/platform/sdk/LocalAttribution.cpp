#include "platform/sdk/LocalAttribution.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/sdk/EventLog.h"

namespace {
// Tells what is wrong with a key that should be `length` characters that pass `allowed`: a
// missing key is usual on a desktop, a malformed one is a mistake in the settings.
template <class Allowed>
void CheckKey(const char* what, const std::string& key, size_t length, Allowed allowed, const char* shape) {
  // The keys are secrets: say what is wrong with them, never what they are.
  if (key.empty()) {
    Log::Debug(std::string("Attribution: no ") + what + " set; events are still kept in the local event log.");
  } else if (key.size() != length || !std::all_of(key.begin(), key.end(), [&](char c) { return allowed(static_cast<unsigned char>(c)); })) {
    Log::Warning(std::string("Attribution: the ") + what + " is not " + shape + "; events are still kept in the local event log.");
  }
}
}  // namespace

void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId) {
  CheckKey("developer key", devKey, 22, [](unsigned char c) { return std::isalnum(c) != 0; }, "22 letters and digits");
  CheckKey("app's store identifier", appId, 10, [](unsigned char c) { return std::isdigit(c) != 0; }, "10 digits");
}

void LocalAttribution::StartSDK() { started_ = true; }

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (!started_ || !log) return;
  EventParameters parameters;
  for (const auto& [key, value] : values) parameters.emplace_back(key, value);
  log->Write(kService, name, parameters);
}
