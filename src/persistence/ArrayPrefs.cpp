/*
 * Turns int arrays into tagged Base64 text for PlayerPrefs and back, and keeps bools as ints.
 * Reading checks the text step by step, and the first check that fails sets `problem` and gives an
 * empty array. The overload without `problem` calls the other one and logs what it reports.
 */
#include "persistence/ArrayPrefs.h"

#include <cstdint>

#include "persistence/Base64.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// The facility's tag for arrays of 32-bit ints.
constexpr uint8_t kIntArrayTag = 1;
}  // namespace

std::string ArrayPrefs::EncodeIntArray(const std::vector<int>& value) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + 4 * value.size());
  bytes.push_back(kIntArrayTag);
  for (int v : value) {
    auto u = static_cast<uint32_t>(v);
    // Lowest byte first: 258 is written as 2, 1, 0, 0 and -1 as four bytes of 255.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
  }
  return Base64::Encode(bytes);
}

void ArrayPrefs::SetIntArray(const std::string& key, const std::vector<int>& value) { PlayerPrefs::SetString(key, EncodeIntArray(value)); }

std::vector<int> ArrayPrefs::GetIntArray(const std::string& key) {
  std::string problem;
  std::vector<int> out = GetIntArray(key, problem);
  if (!problem.empty()) Log::Error("Corrupt preference " + key + ": " + problem + ".");
  return out;
}

std::vector<int> ArrayPrefs::GetIntArray(const std::string& key, std::string& problem) {
  problem.clear();
  // A missing key leaves `problem` empty, so the result looks the same as a stored empty array.
  if (!PlayerPrefs::HasKey(key)) return {};
  std::string text = PlayerPrefs::ReadString(key, problem);
  if (!problem.empty()) return {};
  auto bytes = Base64::Decode(text);
  if (!bytes) {
    problem = "the stored text is not Base64";
    return {};
  }
  // Accepted lengths are 1, 5, 9 and so on; length 1 is the tag alone, an array without elements.
  if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    problem = std::to_string(bytes->size()) + " bytes is not the length of an int array";
    return {};
  }
  if ((*bytes)[0] != kIntArrayTag) {
    problem = "array type " + std::to_string((*bytes)[0]) + " is not an int array";
    return {};
  }
  std::vector<int> out((bytes->size() - 1) / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    uint32_t u = 0;
    for (size_t b = 0; b < 4; ++b) u |= static_cast<uint32_t>((*bytes)[1 + 4 * i + b]) << (8 * b);
    out[i] = static_cast<int>(u);
  }
  return out;
}

void ArrayPrefs::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool ArrayPrefs::GetBool(const std::string& key, bool defaultValue) { return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
