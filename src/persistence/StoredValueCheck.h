#pragma once
// Reads of the progress record's stored values that bring bad data into range at load: a value
// that is malformed or out of range is copied aside under "<key>.damaged" (committed with the
// next save, before the value that replaces it), and one error line names the key, what was
// wrong, what is used instead and where the old value is kept.
#include <string>
#include <vector>

class StoredValueCheck {
 public:
  /// What an out-of-range number becomes.
  enum class Outside { Clamp, Default };

  /// The stored int, or `missing` when there is none. Malformed text gives `missing`; a value
  /// outside [lo, hi] is clamped into it or gives `missing`.
  static int Int(const std::string& key, int missing, int lo, int hi, Outside outside);
  /// A stored 0 or 1; another number or malformed text gives `missing`.
  static bool Flag(const std::string& key, bool missing);
  /// A stored fill [0..1]; anything else gives `missing`.
  static float Fill(const std::string& key, float missing);
  /// A stored list of `count` states, each 0 or 1, with the first item unlocked: a missing or
  /// empty list gives the default (the first unlocked), a damaged one too, a list of another
  /// length is trimmed or padded with locked items, and values other than 0 and 1 read as 0.
  static std::vector<int> States(const std::string& key, size_t count);

  /// Copies the stored value aside and logs `problem` with what is used instead.
  static void Replace(const std::string& key, const std::string& problem, const std::string& used);
  /// Where a damaged value of `key` is kept.
  static std::string AsideKey(const std::string& key) { return key + ".damaged"; }
};
