#pragma once
// A copy of the log in a file, for bug reports: every line the log prints also goes to the file,
// with its time (UTC) and level, written through at once so a crash keeps what led to it. A
// line that cannot be written (a full disk) is lost, and the next ones are tried again. Each run
// starts a file of its own: the earlier runs' files move to `.1` (the last), `.2` and `.3`, so
// the log of a crash is still there after the restart. A file is opened without following a
// symbolic link, readable by the player alone, and takes at most kMaxBytes.
#include <cstddef>
#include <string>

#include "platform/core/Log.h"

class LogFile {
 public:
  /// The earlier runs' files kept beside the current one.
  static constexpr int kKeptRuns = 3;
  /// What one run's file takes at most; later lines go to stderr only [Units: bytes].
  static constexpr std::size_t kMaxBytes = 4u << 20;

  /// Starts copying the lines of `level` and above into `path`; a file that cannot be written
  /// is reported and the run goes on.
  explicit LogFile(const std::string& path, LogLevel level = LogLevel::Info);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  void Write(const LogLine& line);

  int fd_ = -1;
  LogLevel level_;
  std::size_t written_ = 0;
  bool full_ = false;
  int sinkId_ = -1;
};
