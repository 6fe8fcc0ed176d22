#pragma once
// Upper and lower case by the rules of the "en-US" culture, whatever the device's language:
// i and dotless i upper-case to I, and I lower-cases to i. Text is UTF-8; letters outside
// Latin, Greek and Cyrillic keep their case.
#include <string>
#include <string_view>

namespace TavoSDK {

class EnUsCasing {
 public:
  static std::string ToUpper(std::string_view text);
  static std::string ToLower(std::string_view text);
  /// Every word's first letter upper-cased; a word starts after anything but a letter, a digit
  /// or an apostrophe.
  static std::string ToTitle(std::string_view text);
};

}  // namespace TavoSDK
