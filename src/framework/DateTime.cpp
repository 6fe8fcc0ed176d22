/*
 * Converts between the clock, the DateTime fields and their text. Parse walks the text with one
 * shared position that ReadNumber and Expect move forward only on success, then checks the ranges,
 * and only then converts the hour from 12 to 24.
 */
#include "framework/DateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace TavoSDK {

namespace {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be known to lie in 1..12, since it indexes the table.
int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads an unsigned number of 1..maxDigits digits at `at`.
bool ReadNumber(std::string_view text, size_t& at, int maxDigits, int& out) {
  size_t end = at;
  while (end < text.size() && end - at < static_cast<size_t>(maxDigits) && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == at) return false;
  // Callers ask for at most four digits, all checked above, so the conversion cannot fail or
  // overflow.
  std::from_chars(text.data() + at, text.data() + end, out);
  at = end;
  return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

DateTime DateTime::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DateTime::ToString() const {
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, h12, minute, second, hour < 12 ? "AM" : "PM");
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime d;
  size_t at = 0;
  int h12 = 0;
  if (!ReadNumber(text, at, 2, d.month) || !Expect(text, at, '/') || !ReadNumber(text, at, 2, d.day) || !Expect(text, at, '/') ||
      !ReadNumber(text, at, 4, d.year) || !Expect(text, at, ' ') || !ReadNumber(text, at, 2, h12) || !Expect(text, at, ':') ||
      !ReadNumber(text, at, 2, d.minute) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, d.second) || !Expect(text, at, ' ')) {
    return std::nullopt;
  }
  // The whole remainder must match, so trailing text is refused.
  std::string_view meridiem = text.substr(at);
  if (meridiem != "AM" && meridiem != "PM") return std::nullopt;
  // The month is tested before DaysIn uses it as an index.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
  // Minutes and seconds need no lower bound, as ReadNumber accepts no sign.
  if (h12 < 1 || h12 > 12 || d.minute > 59 || d.second > 59) return std::nullopt;
  // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
  d.hour = h12 % 12 + (meridiem == "PM" ? 12 : 0);
  return d;
}

}  // namespace TavoSDK
