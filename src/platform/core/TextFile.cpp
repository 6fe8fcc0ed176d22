/*
 * Reads a whole file in chunks under a size limit, refusing whatever is not plain text, and
 * renders arbitrary bytes as short printable text for messages. When a read fails partway, the
 * output text may hold what had arrived by then.
 */
#include "platform/core/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

bool TextFile::Read(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  text.clear();
  char buffer[65536];
  // The last chunk is usually short: read reports failure, but gcount still gives the bytes that
  // arrived. The next pass gets 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = path + ": larger than " + std::to_string(maxBytes / 1024) + " KiB, too large to be read";
      return false;
    }
  }
  // A read that fails (a device such as /proc/self/mem) ends the loop like the end of a file.
  if (in.bad()) {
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
    // The limit counts input bytes, so a newline shown as \x0a uses up one. Text of exactly
    // maxChars bytes gets no "...".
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
