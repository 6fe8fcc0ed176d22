/*
 * Turns a file's mode bits into a reason to refuse it, empty for a regular file.
 */
#include "platform/core/FileKind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {
std::string Kind(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISLNK(mode)) return "it is a symbolic link; give the file itself";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}
}  // namespace

std::string FileKind::NotAnOutput(const std::string& path) {
  struct stat st {};
  // lstat does not follow a link, so the link itself is refused; a missing path passes, since
  // there is nothing there to overwrite.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::string("it cannot be looked at (") + std::strerror(errno) + ")";
  return Kind(st.st_mode);
}

std::string FileKind::NotARegularFile(int fd) {
  struct stat st {};
  // Asks the descriptor, so the answer is about the opened file even if its path now names
  // another.
  if (::fstat(fd, &st) != 0) return std::string("it cannot be looked at (") + std::strerror(errno) + ")";
  return Kind(st.st_mode);
}
