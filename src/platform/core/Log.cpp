/*
 * Sends each log line to stderr, if the print level and the mute flag let it, and then to every
 * registered sink. One mutex covers the printing, the sink table and the id counter, so lines from
 * several threads do not interleave. A LogCapture is such a sink: it registers itself on
 * construction, stores copies under its own mutex and unregisters on destruction.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace {
// Built on first use, so logging works even from another file's static initialisers.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
std::map<int, Log::Sink>& Sinks() {
  static std::map<int, Log::Sink> s;
  return s;
}
std::atomic<int> g_printLevel{static_cast<int>(LogLevel::Info)};
std::atomic<bool> g_muted{false};
}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // Held while the sinks run, so a sink must not log, add or remove sinks: the mutex is not
  // recursive.
  std::lock_guard lock(SinkMutex());
  if (!g_muted && static_cast<int>(level) >= g_printLevel.load()) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // Ids only rise, so sinks run in the order they were added.
  for (auto& [id, sink] : Sinks()) sink(line);
}

void Log::SetPrintLevel(LogLevel level) { g_printLevel = static_cast<int>(level); }

bool Log::LevelFromName(const std::string& name, LogLevel& level) {
  static const std::map<std::string, LogLevel> names = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  level = it->second;
  return true;
}

void Log::SetMuted(bool muted) { g_muted = muted; }

int Log::AddSink(Sink sink) {
  static int nextId = 1;
  std::lock_guard lock(SinkMutex());
  int id = nextId++;
  Sinks()[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(SinkMutex());
  Sinks().erase(id);
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

// Waits for a Write in progress, so no sink call can reach the members once they are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_) {
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_) n += l.level == level ? 1 : 0;
  return n;
}
