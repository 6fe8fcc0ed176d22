#pragma once
// Standard Base64 (RFC 4648: "+" and "/", "=" padding, no line breaks).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
 public:
  static std::string Encode(const std::vector<uint8_t>& bytes);
  /// Nothing when the text is not padded Base64 of the standard alphabet.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
