/*
 * Changes case in UTF-8 text without using the system locale. Map decodes one code point at a
 * time, passes it with its predecessor to the chosen rule and encodes the result; the three public
 * methods differ only in that rule. Upper and Lower cover ASCII and parts of Latin, Greek and
 * Cyrillic, and return other characters unchanged.
 */
#include "framework/EnUsCasing.h"

#include <functional>

namespace TavoSDK {

namespace {

// Decodes one UTF-8 sequence at `at`; a malformed byte stands for itself.
char32_t Decode(std::string_view s, size_t& at) {
  unsigned char c = static_cast<unsigned char>(s[at]);
  size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // Also catches a sequence cut off by the end of the text, so the loop below never reads past it.
  if (extra == 0 || at + extra >= s.size()) {
    ++at;
    return c;
  }
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 following bytes.
  char32_t cp = c & (0x3F >> extra);
  for (size_t i = 1; i <= extra; ++i) {
    unsigned char next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Moves on by one byte only, so the bytes after a broken lead are decoded in their own
      // right.
      ++at;
      return c;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return cp;
}

// Picks the length by the size of the code point, with six bits in each following byte: 0xE9
// becomes C3 A9.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin Extended-A pairs capital and small letters as even and odd code points, except in the
// two runs where the capital is the odd one.
bool OddIsCapital(char32_t cp) { return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E); }

char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c == 0xB5) return 0x39C;
  // 0xF7 is the division sign, which sits among the small letters.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  // The excluded code points do not follow the pairing by even and odd. Otherwise 0x101 gives
  // 0x100, while in the odd-capital runs 0x13A gives 0x139.
  if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x138 && c != 0x149) {
    bool odd = (c & 1) != 0;
    if (OddIsCapital(c)) return odd ? c : c - 1;
    return odd ? c - 1 : c;
  }
  if (c == 0x17F) return 'S';
  // Final sigma shares its capital with the ordinary sigma; the offset below would give the
  // unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // Must precede the pair rule, which would turn this capital into 0x179, another capital.
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x17E && c != 0x131 && c != 0x138 && c != 0x149) {
    bool odd = (c & 1) != 0;
    if (OddIsCapital(c)) return odd ? c + 1 : c;
    return odd ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// A character that changes in either direction counts as a letter. Digits and apostrophes count
// too, so "don't" becomes "Don't" and "3d" stays as it is.
bool IsWordPart(char32_t c) { return Upper(c) != c || Lower(c) != c || (c >= '0' && c <= '9') || c == '\'' || c == 0x2019; }

std::string Map(std::string_view text, const std::function<char32_t(char32_t, char32_t)>& fn) {
  std::string out;
  out.reserve(text.size());
  // Starting with a space makes the first character begin a word.
  char32_t previous = ' ';
  for (size_t at = 0; at < text.size();) {
    char32_t c = Decode(text, at);
    Encode(fn(c, previous), out);
    // Remembers the source character, not the mapped one.
    previous = c;
  }
  return out;
}

}  // namespace

std::string EnUsCasing::ToUpper(std::string_view text) {
  return Map(text, [](char32_t c, char32_t) { return Upper(c); });
}

std::string EnUsCasing::ToLower(std::string_view text) {
  return Map(text, [](char32_t c, char32_t) { return Lower(c); });
}

// Only word starts are raised and the rest is kept, so "hELLO wORLD" becomes "HELLO WORLD".
std::string EnUsCasing::ToTitle(std::string_view text) {
  return Map(text, [](char32_t c, char32_t previous) { return IsWordPart(previous) ? c : Upper(c); });
}

}  // namespace TavoSDK
