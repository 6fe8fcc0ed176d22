#pragma once
// Decimal text of floating-point numbers that reads back to the same value, whatever the locale:
// the C++ library's to_chars and from_chars where it has them for floating point, and the C
// library's conversions, to the same effect, where it has not (the browser toolchain's).
#include <charconv>

namespace FloatText {
/// The shortest text that reads back as `value`, as std::to_chars writes it.
std::to_chars_result Format(char* first, char* last, float value);
/// Reads a number as std::from_chars does: no leading space or '+', the longest valid prefix.
std::from_chars_result Parse(const char* first, const char* last, float& value);
std::from_chars_result Parse(const char* first, const char* last, double& value);
}  // namespace FloatText
