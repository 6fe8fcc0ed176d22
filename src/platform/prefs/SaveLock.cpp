#include "platform/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/PageStorage.h"

SaveLock::~SaveLock() { ::close(fd_); }

SaveLock::Result SaveLock::Acquire(const std::string& storePath, std::unique_ptr<SaveLock>& lock, std::string& message) {
  // A page's files are its own, so the lock that counts is the browser's, across its tabs.
  if (PageStorage::OpenElsewhere()) {
    message = "the game is open in another tab or window";
    return Result::InUse;
  }
  const std::string path = storePath + ".lock";
  // Never through a link: the lock is this folder's own file.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    message = "its lock " + path + " cannot be made (" + std::strerror(errno) + ")";
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    if (error != EWOULDBLOCK) {
      message = "its lock " + path + " cannot be taken (" + std::strerror(error) + ")";
      return Result::Failed;
    }
    std::string pid(holder, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    message = "the save " + storePath + " is in use by another game" + (pid.empty() ? "" : " (process " + pid + ")");
    return Result::InUse;
  }
  // The holder's process id, for the message of the next game that finds the save in use.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Should it fail, the lock holds all the same; only the second game's message is the poorer.
  const bool recorded = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  static_cast<void>(recorded);
  lock.reset(new SaveLock(fd));
  return Result::Taken;
}
