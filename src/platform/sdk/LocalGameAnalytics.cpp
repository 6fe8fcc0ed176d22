/*
 * Turns progression events into entries of the shared event log, with the status as text and the
 * score as an integer; Initialize has to come first.
 */
#include "platform/sdk/LocalGameAnalytics.h"

#include "platform/core/Log.h"
#include "platform/sdk/EventLog.h"

namespace {
const char* StatusName(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Undefined: return "Undefined";
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
  }
  // Reached just for a value outside the enumerators. With no default case, compilers can warn
  // when a new status lacks a name.
  return "Undefined";
}
}  // namespace

void LocalGameAnalytics::Initialize() {
  // A missing key is no obstacle: initialisation goes ahead and events are accepted.
  if (gameKey.empty()) Log::Debug("Game analytics: no game key set; events are still kept in the local event log.");
  initialized_ = true;
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01, const std::string& progression02,
                                             int score) {
  if (!initialized_) {
    Log::Warning("Game analytics: a progression event before Initialize is dropped.");
    return;
  }
  if (!log) return;
  log->Write(kService, "progression",
             {{"status", std::string(StatusName(status))}, {"progression01", progression01}, {"progression02", progression02}, {"score", score}});
}
