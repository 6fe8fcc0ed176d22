#include "platform/app/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Clock.h"

namespace {
// Moves runaway.log to runaway.log.1, .1 to .2 and so on; the oldest is replaced. A rename moves
// a symbolic link itself, never what it points to.
void KeepEarlierRuns(const std::string& path) {
  for (int i = LogFile::kKeptRuns - 1; i >= 0; --i) {
    const std::string from = i == 0 ? path : path + "." + std::to_string(i);
    std::rename(from.c_str(), (path + "." + std::to_string(i + 1)).c_str());
  }
}
}  // namespace

LogFile::LogFile(const std::string& path, LogLevel level) : level_(level) {
  KeepEarlierRuns(path);
  // A link planted where the log goes must not have the game write over what it points to.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    Log::Warning("The log of this run cannot be written to " + path + " (" + std::strerror(errno) + "); it goes to stderr only.");
    return;
  }
  sinkId_ = Log::AddSink([this](const LogLine& line) { Write(line); });
}

LogFile::~LogFile() {
  if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::Write(const LogLine& line) {
  if (full_ || line.level < level_) return;
  std::string text = CalendarClock::UtcText() + " " + Log::Prefix(line.level) + line.text + "\n";
  if (written_ + text.size() > kMaxBytes) {
    // The last line says why the file stops, so a short log is not taken for a short run.
    full_ = true;
    text = CalendarClock::UtcText() + " " + Log::Prefix(LogLevel::Warning) + "The log file is full; later lines go to stderr only.\n";
  }
  // One write per line: a line the disk has no room for is dropped, not kept to be written again
  // in front of the next one.
  const ssize_t n = ::write(fd_, text.data(), text.size());
  if (n > 0) written_ += static_cast<std::size_t>(n);
}
