/*
 * Keeps the progress record in static fields and moves it between memory and the preference store.
 * InitDatas must run first: it builds the level queue, creates the key state, reads the stored
 * keys and then replaces out-of-range numbers. Gameplay changes the fields directly or through
 * PassLevel and the key methods, which leave the store untouched until SaveDatas or Commit runs.
 * CreditCoins commits by itself, and since Commit writes the whole record, changes still pending
 * in other fields go out with the coins.
 */
#include "persistence/LevelData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "persistence/ArrayPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

int LevelData::currentLevelIndex = 0;
int LevelData::uILevelIndex = 0;
std::vector<int> LevelData::LevelQueueArray;
int LevelData::playerCoinCount = 0;
int LevelData::UnlockCoinCount = 0;
std::vector<int> LevelData::skinStates;
int LevelData::selectedSkinIndex = 0;
std::vector<int> LevelData::themeStates;
int LevelData::selectedThemeIndex = 0;
int LevelData::totalCollectedKeyCount = 0;
std::unique_ptr<LevelKeyState> LevelData::levelKeyState;
bool LevelData::isHapticOpen = false;
bool LevelData::isSoundOpen = false;
float LevelData::fillBarAmount = 0.0f;

namespace {

// A stored number the game indexes or counts with, outside [lo, hi], is bad data: the default
// is used and the key named.
int InRange(const char* key, int value, int lo, int hi, int defaultValue) {
  if (value >= lo && value <= hi) return value;
  Log::Error(std::string("Stored ") + key + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
             "; " + std::to_string(defaultValue) + " is used.");
  return defaultValue;
}

// The sum is formed in 64 bits because signed int overflow is undefined; 2147483647 + 1 is clamped
// back to 2147483647 instead of turning negative.
int SaturatingAdd(int a, int b) { return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX)); }

}  // namespace

std::vector<int> LevelData::DefaultStates() { return {1, 0, 0, 0, 0, 0, 0, 0}; }

void LevelData::InitDatas() {
  LevelQueueArray.clear();
  for (int p = 0; p < 30; ++p) LevelQueueArray.push_back(p);
  // The second half of the queue is a permutation of the same 30 layouts, so position 30 plays
  // layout 10 and position 59 plays layout 1. Changing the length of either half moves the upper
  // bound used to check the stored position below.
  for (int layout : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 24, 23, 22, 21, 26, 27, 28, 29, 9, 8, 7, 6, 0, 2, 3, 4, 5, 1}) {
    LevelQueueArray.push_back(layout);
  }
  // Must exist before the stored key flag is read into it a few lines down.
  levelKeyState = std::make_unique<LevelKeyState>();
  UnlockCoinCount = kUnlockPrice;

  currentLevelIndex = PlayerPrefs::GetInt("CurrentLevelIndex", 0);
  uILevelIndex = PlayerPrefs::GetInt("UILevelIndex", 1);
  playerCoinCount = PlayerPrefs::GetInt("PlayerCoinCount", 0);
  levelKeyState->isLevelKeyCollected = ArrayPrefs::GetBool("LevelKeyState", false);
  totalCollectedKeyCount = PlayerPrefs::GetInt("TotalCollectedKeyCount", 0);
  selectedSkinIndex = PlayerPrefs::GetInt("SelectedSkinIndex", 0);
  selectedThemeIndex = PlayerPrefs::GetInt("SelectedThemeIndex", 0);
  skinStates = ArrayPrefs::GetIntArray("SkinStates");
  // An empty array is replaced here, before the selection checks, so that index 0 exists when a
  // selection falls back to it.
  if (skinStates.empty()) skinStates = DefaultStates();
  themeStates = ArrayPrefs::GetIntArray("ThemeStates");
  if (themeStates.empty()) themeStates = DefaultStates();
  isHapticOpen = ArrayPrefs::GetBool("HapticStatus", true);
  isSoundOpen = ArrayPrefs::GetBool("SoundStatus", true);
  fillBarAmount = PlayerPrefs::GetFloat("FillBarAmount", 0.0f);

  int lastPosition = static_cast<int>(LevelQueueArray.size()) - 1;
  currentLevelIndex = InRange("CurrentLevelIndex", currentLevelIndex, 0, lastPosition, 0);
  uILevelIndex = InRange("UILevelIndex", uILevelIndex, 1, INT_MAX, 1);
  totalCollectedKeyCount = InRange("TotalCollectedKeyCount", totalCollectedKeyCount, 0, 2, 0);
  // A selection must fit both the game's count and the stored array: with 3 stored states the
  // accepted range is 0..2, and with 10 it is 0..7.
  int skins = static_cast<int>(std::min<size_t>(skinStates.size(), kSkinCount));
  selectedSkinIndex = InRange("SelectedSkinIndex", selectedSkinIndex, 0, skins - 1, 0);
  int themes = static_cast<int>(std::min<size_t>(themeStates.size(), kThemeCount));
  selectedThemeIndex = InRange("SelectedThemeIndex", selectedThemeIndex, 0, themes - 1, 0);
  // NaN compares false with both bounds, so it needs the separate finite check.
  if (!std::isfinite(fillBarAmount) || fillBarAmount < 0.0f || fillBarAmount > 1.0f) {
    Log::Error("Stored FillBarAmount " + std::to_string(fillBarAmount) + " is outside 0..1; 0 is used.");
    fillBarAmount = 0.0f;
  }
}

// Before InitDatas the fields hold zeros and empty arrays, and a save at that point would
// overwrite the stored record with them.
void LevelData::SaveDatas() {
  PlayerPrefs::SetInt("CurrentLevelIndex", currentLevelIndex);
  PlayerPrefs::SetInt("UILevelIndex", uILevelIndex);
  PlayerPrefs::SetInt("PlayerCoinCount", playerCoinCount);
  ArrayPrefs::SetBool("LevelKeyState", levelKeyState && levelKeyState->isLevelKeyCollected);
  PlayerPrefs::SetInt("TotalCollectedKeyCount", totalCollectedKeyCount);
  ArrayPrefs::SetIntArray("SkinStates", skinStates);
  PlayerPrefs::SetInt("SelectedSkinIndex", selectedSkinIndex);
  ArrayPrefs::SetIntArray("ThemeStates", themeStates);
  PlayerPrefs::SetInt("SelectedThemeIndex", selectedThemeIndex);
  ArrayPrefs::SetBool("HapticStatus", isHapticOpen);
  ArrayPrefs::SetBool("SoundStatus", isSoundOpen);
  PlayerPrefs::SetFloat("FillBarAmount", fillBarAmount);
}

bool LevelData::Commit() {
  SaveDatas();
  return PlayerPrefs::Save();
}

// A false result means the commit failed, not that the coins were refused: the count in memory has
// already changed, so crediting again would add them twice.
bool LevelData::CreditCoins(int coins) {
  playerCoinCount = SaturatingAdd(playerCoinCount, coins);
  return Commit();
}

// Changes memory only, so the caller has to save afterwards. It needs InitDatas to have run,
// because resetting the key dereferences levelKeyState.
void LevelData::PassLevel() {
  // Compared before adding, so no value can overflow.
  currentLevelIndex = currentLevelIndex < static_cast<int>(LevelQueueArray.size()) - 1 ? currentLevelIndex + 1 : 0;
  uILevelIndex = SaturatingAdd(uILevelIndex, 1);
  SetLevelKeyState(false);
}

// The count runs 0, 1, 2, 0 and stays within the range InitDatas accepts. The current level's own
// key flag is separate and is set through SetLevelKeyState.
void LevelData::SetLevelKeyCollected() { totalCollectedKeyCount = totalCollectedKeyCount < 2 ? totalCollectedKeyCount + 1 : 0; }

void LevelData::SetLevelKeyState(bool isCollected) { levelKeyState->isLevelKeyCollected = isCollected; }

bool LevelData::GetKeyState() { return levelKeyState->isLevelKeyCollected; }
