/*
 * Reads single preference values and returns something usable even when the stored one is
 * malformed or out of range. Each reader tells a missing value, which silently gives the default,
 * from a damaged one, which goes through Replace to be copied aside and logged. The repaired value
 * is only returned, so the caller has to save it.
 */
#include "persistence/StoredValueCheck.h"

#include <algorithm>
#include <cmath>

#include "persistence/ArrayPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

// The copy is made now, while the key still holds the damaged value. The log mentions it only if
// CopyAside succeeded.
void StoredValueCheck::Replace(const std::string& key, const std::string& problem, const std::string& used) {
  std::string kept = PlayerPrefs::CopyAside(key, AsideKey(key)) ? "; the stored value is kept as " + AsideKey(key) : "";
  Log::Error("Stored " + key + ": " + problem + "; " + used + " is used" + kept + ".");
}

int StoredValueCheck::Int(const std::string& key, int missing, int lo, int hi, Outside outside) {
  std::string problem;
  std::optional<int> value = PlayerPrefs::ReadInt(key, problem);
  // An empty problem here means the key is simply absent, as on a fresh install, so nothing is
  // logged.
  if (!value) {
    if (!problem.empty()) Replace(key, problem, std::to_string(missing));
    return missing;
  }
  if (*value >= lo && *value <= hi) return *value;
  // With a range of 0..59, a stored 75 becomes 59 under Clamp, but the missing value under
  // Default.
  const int used = outside == Outside::Clamp ? std::clamp(*value, lo, hi) : missing;
  Replace(key, std::to_string(*value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi), std::to_string(used));
  return used;
}

bool StoredValueCheck::Flag(const std::string& key, bool missing) {
  const int value = Int(key, missing ? 1 : 0, 0, 1, Outside::Default);
  return value == 1;
}

float StoredValueCheck::Fill(const std::string& key, float missing) {
  std::string problem;
  std::optional<float> value = PlayerPrefs::ReadFloat(key, problem);
  if (value && std::isfinite(*value) && *value >= 0.0f && *value <= 1.0f) return *value;
  if (value) problem = std::to_string(*value) + " is outside 0..1";
  if (!problem.empty()) Replace(key, problem, std::to_string(missing));
  return missing;
}

std::vector<int> StoredValueCheck::States(const std::string& key, size_t count) {
  std::vector<int> fresh(count, 0);
  if (!fresh.empty()) fresh[0] = 1;
  std::string problem;
  std::vector<int> states = ArrayPrefs::GetIntArray(key, problem);
  if (!problem.empty()) {
    Replace(key, problem, "the default list");
    return fresh;
  }
  if (states.empty()) return fresh;
  // Repairs are collected and reported in one Replace call. For a count of 8, a stored 0, 1, 2 is
  // padded to eight items, its 2 becomes 0 and its first item 1, giving 1, 1 and six zeros.
  std::vector<std::string> mended;
  if (states.size() != count) {
    mended.push_back(std::to_string(states.size()) + " items instead of " + std::to_string(count));
    states.resize(count, 0);
  }
  if (std::any_of(states.begin(), states.end(), [](int s) { return s != 0 && s != 1; })) {
    mended.push_back("values other than 0 and 1, read as locked");
    for (int& s : states) s = s == 1 ? 1 : 0;
  }
  if (states[0] != 1) {
    mended.push_back("the first item locked");
    states[0] = 1;
  }
  if (!mended.empty()) {
    std::string joined = mended[0];
    for (size_t i = 1; i < mended.size(); ++i) joined += ", " + mended[i];
    Replace(key, joined, "the list brought to " + std::to_string(count) + " items of 0 or 1");
  }
  return states;
}
