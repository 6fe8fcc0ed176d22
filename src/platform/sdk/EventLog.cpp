#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FileKind.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Threads.h"

namespace {
// The offset just past the last newline of the open file: where its last whole line ends.
off_t EndOfLastLine(int fd, off_t size) {
  constexpr off_t kChunk = 4096;
  std::vector<char> buffer(kChunk);
  // Reads backwards in chunks, so usually only the tail is read. For 5000 bytes the first read
  // covers 904 to 4999 and the next 0 to 903; a newline at 4990 gives 4991.
  for (off_t end = size; end > 0;) {
    const off_t from = end > kChunk ? end - kChunk : 0;
    const ssize_t got = pread(fd, buffer.data(), static_cast<size_t>(end - from), from);
    // On a failed read the full size is returned, so Open cuts nothing off.
    if (got <= 0) return size;
    for (ssize_t i = got - 1; i >= 0; --i) {
      if (buffer[static_cast<size_t>(i)] == '\n') return from + i + 1;
    }
    end = from;
  }
  // With no newline at all, the whole content is one unfinished line.
  return 0;
}
}  // namespace

EventLog::EventLog(std::string path, uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
  if constexpr (Threads::kAvailable) {
    worker_ = std::thread([this] { Run(); });
  } else {
    opened_ = Open();
  }
}

EventLog::~EventLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
  if (fd_ >= 0) close(fd_);
}

std::string EventLog::rotatedPath() const {
  const std::filesystem::path p(path_);
  return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}

void EventLog::Write(std::string_view service, std::string_view event, const EventParameters& parameters) {
  // The player's switch, read at each event so turning it off takes effect at once.
  if (!Settings::GetBool("analytics.enabled", true)) return;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) {
    if (const int* number = std::get_if<int>(&value)) {
      values[name] = *number;
    } else {
      values[name] = std::get<std::string>(value);
    }
  }
  nlohmann::ordered_json line;
  line["time"] = CalendarClock::UtcText();
  line["service"] = service;
  line["event"] = event;
  line["parameters"] = std::move(values);
  // Text that is not UTF-8 is replaced, never allowed to break the line.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if constexpr (!Threads::kAvailable) {
    // In memory until the page's storage is written: as quick as queueing it.
    if (opened_) Append(text);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(text));
  }
  wake_.notify_one();
}

void EventLog::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: Run empties it before writing, and writing_ covers that gap.
  drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void EventLog::Run() {
  // When opening fails the loop still runs and discards the lines, so the queue does not grow and
  // Flush does not hang.
  const bool open = Open();
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // An empty queue here means a stop was asked for. Lines still queued at the stop are written
    // first.
    if (queue_.empty()) break;
    std::deque<std::string> lines;
    lines.swap(queue_);
    writing_ = true;
    lock.unlock();
    if (open) {
      for (const std::string& line : lines) Append(line);
    }
    lock.lock();
    writing_ = false;
    drained_.notify_all();
  }
}

bool EventLog::Open() {
  // Never through a link, and only a plain file: the log truncates a torn line, which must not
  // cut into whatever a link names.
  fd_ = open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    Log::Error("Event log " + path_ + " cannot be opened (" + why + "); analytics events are not kept, and what is there is left as it was.");
    return false;
  }
  if (const std::string problem = FileKind::NotARegularFile(fd_); !problem.empty()) {
    close(fd_);
    fd_ = -1;
    Log::Error("Event log " + path_ + " cannot be opened (" + problem + "); analytics events are not kept, and what is there is left as it was.");
    return false;
  }
  struct stat st {};
  const off_t size = fstat(fd_, &st) == 0 ? st.st_size : 0;
  const off_t whole = EndOfLastLine(fd_, size);
  if (whole < size && ftruncate(fd_, whole) == 0) {
    Log::Warning("Event log " + path_ + ": its last line was cut short (the game stopped while writing it) and is dropped.");
  }
  size_ = static_cast<uintmax_t>(whole < size ? whole : size);
  return true;
}

void EventLog::Append(const std::string& line) {
  if (fd_ < 0) return;
  // With a limit of 100 and 90 bytes in the file, a 10-byte line still fits and an 11-byte one
  // rotates. A line longer than the limit goes whole into an empty file, since rotating would not
  // help.
  if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
  // One write per line: the kernel has the whole line or none of it when the game is killed.
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(fd_, line.data() + done, line.size() - done);
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log::Error("Event log " + path_ + " cannot be written (" + std::strerror(errno) + "); this event is lost.");
      return;
    }
    done += static_cast<size_t>(n);
  }
  size_ += line.size();
}

void EventLog::Rotate() {
  close(fd_);
  if (std::rename(path_.c_str(), rotatedPath().c_str()) != 0) {
    Log::Error("Event log " + path_ + " cannot be moved to " + rotatedPath() + " (" + std::strerror(errno) + "); it starts afresh.");
  }
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  size_ = 0;
  if (fd_ < 0) Log::Error("Event log " + path_ + " cannot be opened (" + std::strerror(errno) + "); analytics events are not kept.");
}
