#pragma once
// Int arrays and bools in the preference store. The array text is a binding format that saves
// already on devices are written in: Base64 of the tag byte 1, then every element as 4 bytes,
// little-endian two's complement.
#include <string>
#include <vector>

class ArrayPrefs {
 public:
  static void SetIntArray(const std::string& key, const std::vector<int>& value);
  /// A missing key gives an empty array; stored text that is not this format gives an empty
  /// array and an error naming the key (the stored text is left as it is).
  static std::vector<int> GetIntArray(const std::string& key);
  /// The same, but what is wrong with the stored text goes to `problem` (empty when nothing is)
  /// instead of the log.
  static std::vector<int> GetIntArray(const std::string& key, std::string& problem);
  /// Stored as the int 1 or 0; only 1 reads as true.
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

 private:
  static std::string EncodeIntArray(const std::vector<int>& value);
};
