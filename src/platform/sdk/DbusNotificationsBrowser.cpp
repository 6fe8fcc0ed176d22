// The browser has no session bus: Connect says so, and notifications go to the log instead.
#include "platform/sdk/DbusNotifications.h"

namespace {
// [Units: bytes] the length of the UTF-8 sequence `lead` starts, 0 for a byte that cannot.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
}  // namespace

DbusNotifications::~DbusNotifications() = default;

bool DbusNotifications::Utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (lead == 0 || length == 0 || i + static_cast<size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
    }
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    const auto second = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
      return false;
    }
    i += static_cast<size_t>(length);
  }
  return true;
}

std::unique_ptr<DbusNotifications> DbusNotifications::Connect(std::string& why) {
  why = "a browser page has no desktop notifications";
  return nullptr;
}

std::optional<uint32_t> DbusNotifications::Notify(const std::string&, const std::string&, const std::string&, std::string& why) {
  why = "a browser page has no desktop notifications";
  return std::nullopt;
}

void DbusNotifications::Close(uint32_t) {}
