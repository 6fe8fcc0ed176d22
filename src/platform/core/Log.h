#pragma once
// The engine's log: debug, info, warning and error lines. Bad data is logged and survived;
// tests capture the lines to assert on them.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// What only a developer needs (printed with --log-level debug).
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// "[error] " and the like, as a printed line starts.
  static const char* Prefix(LogLevel level);

  /// Lines below this level are not printed (they still reach captures); info at first.
  static void SetPrintLevel(LogLevel level);
  /// "debug", "info", "warning" or "error" as a level; false for any other name.
  static bool LevelFromName(const std::string& name, LogLevel& level);
  /// No line is printed while muted (they still reach captures): for fuzzers, which feed
  /// millions of bad inputs.
  static void SetMuted(bool muted);

  using Sink = std::function<void(const LogLine&)>;
  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Collects every line written while it lives (thread-safe), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  /// True when some line of the level contains the fragment.
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sinkId_;
};
