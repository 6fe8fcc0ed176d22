/*
 * Serves remote configuration from a local file and passes events to the event log. A fetch reads
 * the file in Read, on a worker where threads exist, and posts the result to the main queue, where
 * Take stores it. Values then pass through two stages: Take fills fetched_, and Activate copies
 * that to active_, which is what GetValue reads. A fetched value therefore stays invisible until
 * the game activates it.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/JsonAssetReader.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/core/Ref.h"
#include "platform/core/WorkQueue.h"
#include "platform/sdk/EventLog.h"

namespace {
// "2026-12-25T12:00:00Z" as a time; false for any other text.
bool ParseUtc(const std::string& text, std::time_t& out) {
  std::tm utc{};
  char zone = 0;
  int used = 0;
  // sscanf does not count %n, so a full match returns 7. Comparing the characters used with the
  // text's size refuses anything after the Z.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec,
                  &zone, &used) != 7 ||
      zone != 'Z' || static_cast<size_t>(used) != text.size()) {
    return false;
  }
  if (utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 || utc.tm_min > 59 || utc.tm_sec > 60) return false;
  // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. The range checks
  // above need the month as written, so they come first.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  out = timegm(&utc);
  return true;
}

// The value's text as the SDK hands values out.
bool ValueText(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
  } else if (value.is_number() || value.is_boolean()) {
    out = value.dump();
  } else {
    return false;
  }
  return true;
}
}  // namespace

// Field checks record their failures in the reader and carry on; the verdict falls once, at
// reader.ok(). One bad field refuses the whole file, so no partial set of values gets out.
LocalAnalytics::Fetched LocalAnalytics::Read(const std::string& file, std::time_t now) {
  Fetched result;
  auto refuse = [&](const std::string& why) {
    result.info.lastFetchStatus = LastFetchStatus::Failure;
    result.info.lastFetchFailureReason = FetchFailureReason::Error;
    result.values.clear();
    result.error = "Remote configuration: " + why + "; the game keeps its own values.";
    return result;
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // Nothing is configured remotely: the fetch succeeds and holds no values.
    result.info.lastFetchStatus = LastFetchStatus::Success;
    return result;
  }
  JsonAssetReader reader(file);
  nlohmann::json doc;
  if (!reader.Parse(doc)) return refuse(reader.error());
  for (const auto& [name, value] : doc.items()) {
    if (name != "throttledUntil" && name != "values") reader.Fail(name, "unknown (expected throttledUntil or values)");
  }
  std::time_t until = 0;
  if (auto it = doc.find("throttledUntil"); it != doc.end() && !(it->is_string() && ParseUtc(it->get<std::string>(), until))) {
    reader.Fail("throttledUntil", "expected a UTC time such as \"2026-12-25T12:00:00Z\"");
  }
  if (auto it = doc.find("values"); it != doc.end()) {
    if (!it->is_object()) {
      reader.Fail("values", "expected an object of names and values");
    } else {
      for (const auto& [name, value] : it->items()) {
        std::string text;
        if (!ValueText(value, text)) reader.Fail(JsonAssetReader::Join("values", name), "expected text, a number, true or false");
        result.values[name] = text;
      }
    }
  }
  if (!reader.ok()) return refuse(reader.error());
  // Without the field, until stays 0 and throttles nothing. This comes after the verdict, so a
  // malformed file is reported as an error even while throttled. The error text stays empty here,
  // so Take logs nothing for a throttled fetch.
  if (until > now) {
    result.info.lastFetchStatus = LastFetchStatus::Failure;
    result.info.lastFetchFailureReason = FetchFailureReason::Throttled;
    result.info.throttledEndTime = until;
    result.values.clear();
    return result;
  }
  result.info.lastFetchStatus = LastFetchStatus::Success;
  return result;
}

// Destroying a joinable std::thread ends the program, so the worker is waited for first. A result
// it has already posted finds its Ref empty and is dropped.
LocalAnalytics::~LocalAnalytics() {
  if (fetch_.joinable()) fetch_.join();
  Uninstall(this);
}

void LocalAnalytics::Awake() { Install(this); }

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The desktop needs nothing beyond the game itself.
  WorkQueue::Main().Post([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void LocalAnalytics::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  // Only a success counts as cached. With an expiration of 3600 s, a success 600 s old answers
  // without reading the file, while after a failure the next call reads at once.
  if (info_.lastFetchStatus == LastFetchStatus::Success && std::difftime(std::time(nullptr), fetchedAt_) < cacheExpirationSeconds) {
    WorkQueue::Main().Post(std::move(done));
    return;
  }
  // One fetch at a time: the one before has posted its result, or is about to.
  if (fetch_.joinable()) fetch_.join();
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // The worker gets its own copy of the file name and calls the static Read, so info_ and the
  // value maps are changed on the main thread alone.
  auto fetch = [self = Ref<LocalAnalytics>(this), file = configFile, done = std::move(done)]() mutable {
    Fetched fetched = Read(file, std::time(nullptr));
    WorkQueue::Main().Post([self, fetched = std::move(fetched), done = std::move(done)]() mutable {
      if (!self) return;
      self->Take(std::move(fetched));
      if (done) done();
    });
  };
  // A small local file: without threads it is read at once, its result still posted.
  if constexpr (Threads::kAvailable) {
    fetch_ = std::thread(std::move(fetch));
  } else {
    fetch();
  }
}

// A failed fetch updates info_ but leaves earlier values and newValues_ alone, so a success not
// yet activated can still be. This runs before the caller's done, which may therefore call
// Activate straight away.
void LocalAnalytics::Take(Fetched fetched) {
  if (!fetched.error.empty()) Log::Error(fetched.error);
  info_ = fetched.info;
  if (info_.lastFetchStatus != LastFetchStatus::Success) return;
  fetchedAt_ = std::time(nullptr);
  fetched_ = std::move(fetched.values);
  newValues_ = true;
}

// Replaces the whole active set rather than merging: a name absent from the latest fetch is gone
// afterwards. A second call without a new successful fetch returns false.
bool LocalAnalytics::Activate() {
  if (!newValues_) return false;
  active_ = fetched_;
  newValues_ = false;
  return true;
}

ConfigValue LocalAnalytics::GetValue(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return {};
  return {it->second, ValueSource::RemoteValue};
}

// Collection starts off, and events logged before it is enabled are dropped, not queued.
void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, const EventValue& value) {
  if (collection_ && log) log->Write(kService, name, {{parameter, value}});
}
