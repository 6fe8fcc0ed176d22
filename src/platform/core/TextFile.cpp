/*
 * Reads a whole file into a string, checking its kind first, its size as it arrives and its
 * content for NUL bytes last. Excerpt works separately, turning arbitrary bytes into short
 * printable ASCII for messages.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/core/FileKind.h"

bool TextFile::Read(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a file";
    return false;
  }
  // Without blocking, so a FIFO is refused instead of waiting for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open the file";
    return false;
  }
  if (std::string kind = FileKind::NotARegularFile(fd); !kind.empty()) {
    ::close(fd);
    error = path + ": " + kind;
    return false;
  }
  text.clear();
  char buffer[65536];
  ssize_t n;
  // An interrupted read is retried; 0 means the end of the file, and any other error leaves n
  // negative for the check after the loop.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n < 0) continue;
    text.append(buffer, static_cast<size_t>(n));
    // Checked after each chunk, so text grows at most one buffer past the limit.
    if (text.size() > maxBytes) {
      ::close(fd);
      error = path + ": larger than " + std::to_string(maxBytes / 1024) + " KiB, too large to be read";
      return false;
    }
  }
  ::close(fd);
  if (n < 0) {
    error = path + ": cannot be read";
    return false;
  }
  if (auto nul = text.find('\0'); nul != std::string::npos) {
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n');
    error = path + ": not a text file (a NUL byte on line " + std::to_string(line) + ")";
    return false;
  }
  return true;
}

std::string TextFile::Excerpt(std::string_view text, size_t maxChars) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  size_t shown = 0;
  for (unsigned char c : text) {
    // Counts input bytes, not output: a tab becomes \x09 but counts once. With maxChars 3, abc
    // stays whole and abcd gives abc...
    if (shown == maxChars) return out + "...";
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    ++shown;
  }
  return out;
}
