/*
 * Swaps in a file's new content through a temporary file and a rename. Write makes the folder
 * first and then goes the way of Replace, which needs the folder to be there. System call failures
 * come back as text built from errno, so that text has to be made before another call can change
 * it.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string Why(const std::string& path, const char* step) { return path + ": " + step + " (" + std::strerror(errno) + ")"; }
}  // namespace

bool AtomicFile::Write(const std::string& path, const std::string& text, std::string& error) {
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (std::error_code ec; !MakeFolders(folder.string(), ec)) {
    error = folder.string() + ": the folder cannot be made (" + ec.message() + ")";
    return false;
  }
  return Replace(path, text, error);
}

bool AtomicFile::Replace(const std::string& path, const std::string& text, std::string& error) {
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();

  // mkstemp overwrites the six X's in place, so this string then holds the real name that the
  // rename and the unlink need.
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Why(path, "no temporary file can be made beside it");
    return false;
  }
  // Step by step; any failure removes the temporary file and leaves the old one.
  const char* failed = nullptr;
  // One write may take only part of the text, so the loop goes on from what was taken; a signal
  // only repeats the call.
  for (size_t written = 0; !failed && written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failed = "it cannot be written";
    else written += static_cast<size_t>(n);
  }
  if (!failed && ::fchmod(fd, 0600) != 0) failed = "its permissions cannot be set";
  // Flushed before the rename, or a crash could leave the new name on a file whose content never
  // reached the disk.
  if (!failed && ::fsync(fd) != 0) failed = "it cannot be flushed to the disk";
  // Closed even after a failure, so the descriptor does not leak; the first failure keeps its
  // message.
  if (::close(fd) != 0 && !failed) failed = "it cannot be closed";
  if (!failed && ::rename(temporary.c_str(), path.c_str()) != 0) failed = "the new file cannot take its name";
  if (failed) {
    error = Why(path, failed);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is only durable once the folder's entry is on the disk.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) {
    error = Why(folder.string(), "the folder cannot be flushed to the disk");
    if (dir >= 0) ::close(dir);
    return false;
  }
  ::close(dir);
  return true;
}

bool AtomicFile::MakeFolders(const std::string& folder, std::error_code& ec) {
  const fs::path path(folder);
  if (path.empty() || fs::is_directory(path, ec)) return true;
  // Parents come first: with only "a" there, "a/b/c" makes "a/b" and then "c". The root is its own
  // parent, which would otherwise recurse without end.
  if (path.has_parent_path() && path.parent_path() != path && !MakeFolders(path.parent_path().string(), ec)) return false;
  if (::mkdir(path.c_str(), 0700) != 0) {
    const int why = errno;
    // Someone else may have made the folder since the check above; that counts as success.
    if (!(why == EEXIST && fs::is_directory(path, ec))) {
      // A file in a folder's place: what is on the way is not a folder.
      ec = std::error_code(why == EEXIST ? ENOTDIR : why, std::generic_category());
      return false;
    }
  }
  // The check for a missing folder may have left an error in `ec`.
  ec.clear();
  return true;
}
