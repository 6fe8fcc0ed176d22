#pragma once
// A local date and time to the second, written and read in the game's fixed culture (en-US):
// "M/d/yyyy h:mm:ss AM".
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace TavoSDK {

struct DateTime {
  int year = 1;    ///< [Limit: 1..9999]
  int month = 1;   ///< [Limit: 1..12]
  int day = 1;     ///< [Limit: 1..days of the month]
  int hour = 0;    ///< [Limit: 0..23]
  int minute = 0;  ///< [Limit: 0..59]
  int second = 0;  ///< [Limit: 0..59]

  /// The smallest date: 1/1/0001 12:00:00 AM.
  static DateTime MinValue() { return {}; }
  /// The machine's local time now.
  static DateTime Now();
  /// The culture's general date and time text.
  std::string ToString() const;
  /// Reads the text ToString writes; nothing when it is not a valid date.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace TavoSDK
