#pragma once
// Reading small text files (input scripts, JSON assets) without trusting them: a folder, a
// device that fails its reads, a file too large or one holding NUL bytes is an error naming the
// file, never an empty text. Error messages quote bad input through `Excerpt`.
#include <cstddef>
#include <string>
#include <string_view>

class TextFile {
 public:
  /// The whole file as text; false with `error` ("FILE: what is wrong") when it cannot be read
  /// as text or is larger than `maxBytes`.
  static bool Read(const std::string& path, size_t maxBytes, std::string& text, std::string& error);
  /// At most `maxChars` characters of `text`, printable: other bytes become \xNN and a cut is
  /// marked with "...". Safe to put in a log line or an error message.
  static std::string Excerpt(std::string_view text, size_t maxChars = 24);
};
