#pragma once
// Typed settings over the preference store. Every read has a default; every save writes, records
// the value in `defaults` and commits at once. Arrays are shared, not copied: the array saved,
// the one held and the one a later read hands out are the same object.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/DateTime.h"

namespace TavoSDK {

class DataModel {
 public:
  using IntArray = std::shared_ptr<std::vector<int>>;
  using FloatArray = std::shared_ptr<std::vector<float>>;
  using BoolArray = std::shared_ptr<std::vector<bool>>;
  using StringArray = std::shared_ptr<std::vector<std::string>>;
  /// Rows of ints; stored as the rows' texts joined by "|".
  using IntArrays = std::shared_ptr<std::vector<std::vector<int>>>;
  using Value = std::variant<int, float, std::string, bool, DateTime, IntArray, FloatArray, BoolArray, StringArray, IntArrays>;

  /// The values read while absent from the store (their default) or saved during this run.
  /// Never written to the device.
  static std::map<std::string, Value> defaults;

  /// The typed read behind every setting: the default (recorded in `defaults`) when the store
  /// lacks the key, else the value saved this run, else the stored text decoded. Stored text
  /// that does not decode gives the default and an error naming the key.
  template <class T>
  static T GetData(const std::string& key, T defaultValue);

  static void Save(const std::string& key, int value, bool isIncrement, bool isDefault);
  static void Save(const std::string& key, float value, bool isIncrement, bool isDefault);
  static void Save(const std::string& key, const std::string& value, bool isDefault);
  static void Save(const std::string& key, const char* value, bool isDefault) { Save(key, std::string(value), isDefault); }
  static void Save(const std::string& key, bool value, bool isDefault);
  static void Save(const std::string& key, const DateTime& value, bool isDefault);
  static void Save(const std::string& key, const StringArray& value, bool isDefault);
  static void Save(const std::string& key, const IntArray& value, bool isDefault);
  static void Save(const std::string& key, const FloatArray& value, bool isDefault);
  static void Save(const std::string& key, const BoolArray& value, bool isDefault);
  static void Save(const std::string& key, const IntArrays& value, bool isDefault);

  /// Replaces one element of the array held for `key` and saves the whole array; an index at or
  /// past the end does nothing. A key with no held array of that element type is an error.
  static void SaveAtIndex(const std::string& key, const std::string& value, int index);
  static void SaveAtIndex(const std::string& key, const char* value, int index) { SaveAtIndex(key, std::string(value), index); }
  static void SaveAtIndex(const std::string& key, int value, int index);
  static void SaveAtIndex(const std::string& key, float value, int index);
  static void SaveAtIndex(const std::string& key, bool value, int index);

  static bool HasKey(const std::string& key);
  /// Deletes the key from the store (committed by the next save); `defaults` keeps its entry.
  static void Clear(const std::string& key);
  static void ClearAll();
  /// Deletes the key from the store and drops its entry.
  static void ResetData(const std::string& name);

  static int GetLevelInfo(const std::string& name);
  /// The flag under "msg_" + name.
  static int GetLevelMessage(const std::string& name);
  /// Flips the flag under "msg_" + name.
  static void SaveLevelMessage(const std::string& name);

  // The stored settings; each key is the setting's name.
  static int CurrentLevel();
  static void CurrentLevel(int value);
  static IntArray ThemePlayer();
  static void ThemePlayer(const IntArray& value);
  static IntArray ThemeDog();
  static void ThemeDog(const IntArray& value);
  static int SelectedPlayer();
  static void SelectedPlayer(int value);
  static int SelectedDog();
  static void SelectedDog(int value);
  static IntArray DogLevels();
  static void DogLevels(const IntArray& value);
  static int UnlockGoldCount();
  static void UnlockGoldCount(int value);
  static int FillBarAmount();
  static void FillBarAmount(int value);
  static std::string FillBarOlanlar();
  static void FillBarOlanlar(const std::string& value);
  static int FillBarIncAmount();
  static void FillBarIncAmount(int value);
  /// Defaults to the local time of the read.
  static DateTime LastEnterTime();
  static void LastEnterTime(const DateTime& value);
  /// The first level, counted from 1, at which the rating prompt may open.
  static int RateboxAppearLevel();
  static void RateboxAppearLevel(int value);
  /// [Units: h] before a postponed rating prompt may open again.
  static int RateboxLaterHourCount();
  static void RateboxLaterHourCount(int value);
  static bool IsVibrationOpen();
  static void IsVibrationOpen(bool value);
  static bool IsSoundOpen();
  static void IsSoundOpen(bool value);
  static bool FirstOpen();
  static void FirstOpen(bool value);
  static bool IsUnlockedButtonUsed();
  static void IsUnlockedButtonUsed(bool value);
  /// [Units: coins] shown on the wardrobe's video reward button.
  static int GoldCountAfterVideoX();
  static void GoldCountAfterVideoX(int value);
  static int ClaimGoldX();
  static void ClaimGoldX(int value);
  static int DayCompleteClaimGoldX();
  static void DayCompleteClaimGoldX(int value);
  static int GoldCountAfterLevelComp();
  static void GoldCountAfterLevelComp(int value);
  static int GoldCount();
  static void GoldCount(int value);
  static int KeyCount();
  /// A stored count above 3 is first brought down to 3; then `value` is stored.
  static void KeyCount(int value);
  static IntArray SonKeyLeveli();
  static void SonKeyLeveli(const IntArray& value);

 private:
  /// Every save: writes the value, records it unless it is a default, and commits.
  template <class T>
  static void SaveValue(const std::string& key, const T& value, bool isDefault);
  template <class E>
  static void SaveElement(const std::string& key, E value, int index);
};

}  // namespace TavoSDK
