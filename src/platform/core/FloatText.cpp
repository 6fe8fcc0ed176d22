/*
 * Converts between floating-point numbers and text through std::to_chars and std::from_chars where
 * the library has them for floating point, else through snprintf, strtof and strtod. The fallback
 * reports in the same way, with a pointer and an error code, and a failed parse leaves the
 * caller's value as it was.
 */
#include "platform/core/FloatText.h"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatText::Format(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result FloatText::Parse(const char* first, const char* last, float& value) { return std::from_chars(first, last, value); }
std::from_chars_result FloatText::Parse(const char* first, const char* last, double& value) { return std::from_chars(first, last, value); }

#else

namespace {
template <typename T>
std::from_chars_result ParseWithC(const char* first, const char* last, T& value) {
  // from_chars takes neither leading white space nor a '+', which strtod would.
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) return {first, std::errc::invalid_argument};
  // Nor hexadecimal, which strtod reads after "0x".
  const std::string text(first, last);
  // The copy supplies the terminator strtod needs, which the caller's range may lack.
  const char* start = text.c_str();
  const char* digits = start + (*start == '-' ? 1 : 0);
  // Only the zero before the x counts as the number: "-0x1F" gives -0 and a pointer two characters
  // in, at the x.
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = *start == '-' ? -T(0) : T(0);
    return {first + (digits - start) + 1, std::errc{}};
  }
  char* end = nullptr;
  errno = 0;
  const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(start, &end)) : static_cast<T>(std::strtod(start, &end));
  if (end == start) return {first, std::errc::invalid_argument};
  // end points into the copy, so its offset is carried over to the caller's range.
  const char* ptr = first + (end - start);
  // ERANGE can also come with a subnormal result, which is still usable; only zero or infinity is
  // refused.
  if (errno == ERANGE && (parsed == T(0) || std::isinf(parsed))) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc{}};
}
}  // namespace

std::to_chars_result FloatText::Format(char* first, char* last, float value) {
  // A NaN equals nothing, itself included, so the read-back test below could never succeed for it.
  if (std::isnan(value)) {
    const char* text = std::signbit(value) ? "-nan" : "nan";
    const size_t n = std::strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc{}};
  }
  // The fewest significant digits that read back as the same float; %g as to_chars picks
  // between plain and scientific notation.
  char buffer[64];
  int length = 0;
  // Nine digits are enough to identify any float; 0.1f stops at the first pass, with "0.1".
  for (int digits = 1; digits <= 9; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  // No terminator is copied, so the returned pointer is the only mark of where the text ends.
  if (length < 0 || last - first < length) return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, std::errc{}};
}

std::from_chars_result FloatText::Parse(const char* first, const char* last, float& value) { return ParseWithC(first, last, value); }
std::from_chars_result FloatText::Parse(const char* first, const char* last, double& value) { return ParseWithC(first, last, value); }

#endif
