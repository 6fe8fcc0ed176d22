#pragma once
// The desktop SDKs' shared event log: one JSON object per line, in events.jsonl of the data
// folder, for `jq`:
//   {"time":"2026-12-25T09:12:30.250Z","service":"social","event":"ad_request","parameters":{"ad_type":"Rewarded_Show"}}
// Write only queues the line; a worker thread appends it with one write, so a frame never waits
// on the disk and a killed game leaves every line it finished whole. A line cut short by a kill
// is dropped when the log is next opened. Past the size limit the file moves to events.1.jsonl
// (replacing the one before) and a fresh file starts. The setting "analytics.enabled" set to
// false keeps every event out of the file.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/sdk/EventParameters.h"

class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  /// [Units: bytes] a file grows to before it is rotated.
  static constexpr uintmax_t kMaxBytes = 4u << 20;

  /// Starts the worker, which opens (or creates) `path`.
  explicit EventLog(std::string path, uintmax_t maxBytes = kMaxBytes);
  /// Writes what is queued, then stops the worker.
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  /// Queues one event of `service`, stamped with the wall-clock time now (UTC). Main thread.
  void Write(std::string_view service, std::string_view event, const EventParameters& parameters);
  /// Waits until every queued line is in the file.
  void Flush();

  const std::string& path() const { return path_; }
  /// Where a full file goes: events.1.jsonl beside events.jsonl.
  std::string rotatedPath() const;

 private:
  void Run();
  /// Opens the file for appending and drops a torn last line; false (logged) when it cannot.
  bool Open();
  void Append(const std::string& line);
  void Rotate();

  const std::string path_;
  const uintmax_t maxBytes_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::deque<std::string> queue_;
  /// The worker holds lines taken from the queue and not yet written.
  bool writing_ = false;
  bool stopping_ = false;

  // The worker's own.
  int fd_ = -1;
  /// The file is open for appending (threadless builds, which write at once).
  bool opened_ = false;
  uintmax_t size_ = 0;

  std::thread worker_;
};
