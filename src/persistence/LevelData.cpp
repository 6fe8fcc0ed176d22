/*
 * Loads the player's progress into static fields, changes it there and writes it back to the
 * preference store. InitDatas must run first: it builds the level queue and the key state that
 * PassLevel and the key methods use, then reads each stored key through StoredValueCheck. Changes
 * such as PassLevel stay in memory until Commit, which has SaveDatas write the fields and then
 * saves the store if something differs. CreditCoins changes and commits in one call.
 */
#include "persistence/LevelData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "persistence/ArrayPrefs.h"
#include "persistence/StoredValueCheck.h"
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
bool LevelData::pendingClaim = false;
int LevelData::skinReveal = -1;
std::optional<ChestRoomRecord> LevelData::chestRoom;
std::function<void(bool, const std::string&)> LevelData::onCommit;
std::unique_ptr<LevelKeyState> LevelData::levelKeyState;
bool LevelData::isHapticOpen = false;
bool LevelData::isSoundOpen = false;
float LevelData::fillBarAmount = 0.0f;

namespace {
using Outside = StoredValueCheck::Outside;

// The sum is taken in 64 bits and then clamped, so it can't wrap: 2147483600 + 100 gives INT_MAX,
// 2147483647.
int SaturatingAdd(int a, int b, int largest = INT_MAX) { return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, largest)); }

// For these keys absence is itself the "nothing open" state, which the load reads back as false or
// -1.
void SetOrDelete(const char* key, bool keep, int value) {
  if (keep) {
    PlayerPrefs::SetInt(key, value);
  } else {
    PlayerPrefs::DeleteKey(key);
  }
}
}  // namespace

std::vector<int> LevelData::DefaultStates() { return {1, 0, 0, 0, 0, 0, 0, 0}; }

void LevelData::InitDatas() {
  LevelQueueArray.clear();
  // Positions 0..29 play the layouts in order; the next loop appends the same 30 in another order,
  // so position 30 plays layout 10 and position 59 layout 1. A stored position refers to this
  // order, so changing it moves existing players to other layouts.
  for (int p = 0; p < 30; ++p) LevelQueueArray.push_back(p);
  for (int layout : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 24, 23, 22, 21, 26, 27, 28, 29, 9, 8, 7, 6, 0, 2, 3, 4, 5, 1}) {
    LevelQueueArray.push_back(layout);
  }
  levelKeyState = std::make_unique<LevelKeyState>();
  UnlockCoinCount = kUnlockPrice;

  const int lastPosition = static_cast<int>(LevelQueueArray.size()) - 1;
  // An unknown position restarts the queue at 0 instead of being clamped to the last one; the
  // level number below is clamped, so a large one isn't lost.
  currentLevelIndex = StoredValueCheck::Int("CurrentLevelIndex", 0, 0, lastPosition, Outside::Default);
  uILevelIndex = StoredValueCheck::Int("UILevelIndex", 1, 1, kLargestLevelNumber, Outside::Clamp);
  playerCoinCount = StoredValueCheck::Int("PlayerCoinCount", 0, 0, INT_MAX, Outside::Clamp);
  levelKeyState->isLevelKeyCollected = StoredValueCheck::Flag("LevelKeyState", false);
  totalCollectedKeyCount = StoredValueCheck::Int("TotalCollectedKeyCount", 0, 0, kKeysForChestRoom, Outside::Clamp);
  skinStates = StoredValueCheck::States("SkinStates", kSkinCount);
  themeStates = StoredValueCheck::States("ThemeStates", kThemeCount);
  selectedSkinIndex = StoredValueCheck::Int("SelectedSkinIndex", 0, 0, kSkinCount - 1, Outside::Default);
  selectedThemeIndex = StoredValueCheck::Int("SelectedThemeIndex", 0, 0, kThemeCount - 1, Outside::Default);
  isHapticOpen = StoredValueCheck::Flag("HapticStatus", true);
  isSoundOpen = StoredValueCheck::Flag("SoundStatus", true);
  fillBarAmount = StoredValueCheck::Fill("FillBarAmount", 0.0f);
  // A selection must be an item the player has.
  for (auto [key, states, selected] : {std::tuple{"SelectedSkinIndex", &skinStates, &selectedSkinIndex},
                                       std::tuple{"SelectedThemeIndex", &themeStates, &selectedThemeIndex}}) {
    // The index is in range because both lists were just brought to 8 entries and both selections
    // to 0..7. Falling back to item 0 works because States keeps the first item unlocked.
    if ((*states)[static_cast<size_t>(*selected)] == 1) continue;
    StoredValueCheck::Replace(key, "item " + std::to_string(*selected) + " is locked", "0");
    *selected = 0;
  }
  // Comes last because it checks the reveal against skinStates and may overwrite
  // totalCollectedKeyCount, both loaded above.
  LoadOpenSteps();
}

void LevelData::LoadOpenSteps() {
  pendingClaim = StoredValueCheck::Flag("PendingClaim", false);
  // The missing value -1 lies outside the accepted 0..7, so "no reveal" has to be stored as an
  // absent key; a stored -1 would be logged as bad data.
  skinReveal = StoredValueCheck::Int("SkinReveal", -1, 0, kSkinCount - 1, Outside::Default);
  if (skinReveal >= 0 && skinStates[static_cast<size_t>(skinReveal)] == 1) {
    StoredValueCheck::Replace("SkinReveal", "skin " + std::to_string(skinReveal) + " is unlocked already", "no reveal");
    skinReveal = -1;
  }
  chestRoom.reset();
  std::string problem;
  const std::string room = PlayerPrefs::ReadString("ChestRoom", problem);
  // No text and no problem means that no room was open, the normal case.
  if (problem.empty() && room.empty()) return;
  if (problem.empty()) {
    if ((chestRoom = ChestRoomRecord::Decode(room, kSkinCount, problem))) return;
  }
  // The room's keys were the player's: they are given back for a fresh room.
  StoredValueCheck::Replace("ChestRoom", problem, "no open room and " + std::to_string(kKeysForChestRoom) + " keys held");
  // Set, not added, so the count stays within its limit of 3 whatever was loaded before. With
  // chestRoom empty, the next SaveDatas deletes the room's key and stores these keys together.
  totalCollectedKeyCount = kKeysForChestRoom;
}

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
  SetOrDelete("PendingClaim", pendingClaim, 1);
  SetOrDelete("SkinReveal", skinReveal >= 0, skinReveal);
  if (chestRoom) {
    PlayerPrefs::SetString("ChestRoom", chestRoom->Encode());
  } else {
    PlayerPrefs::DeleteKey("ChestRoom");
  }
}

// When nothing differs from the store it returns true without saving or calling onCommit. The
// callback runs after the save, so it receives the real result, failures included.
bool LevelData::Commit(const std::string& step) {
  SaveDatas();
  if (!PlayerPrefs::HasUnsavedChanges()) return true;
  const bool saved = PlayerPrefs::Save();
  if (onCommit) onCommit(saved, step);
  return saved;
}

bool LevelData::CreditCoins(int coins, const std::string& step) {
  playerCoinCount = SaturatingAdd(playerCoinCount, coins);
  return Commit(step);
}

// From position 58 it goes to 59, and from 59 back to 0, while the level number keeps rising.
// Nothing is written here; the caller has to commit.
void LevelData::PassLevel() {
  // Compared before adding, so no value can overflow.
  currentLevelIndex = currentLevelIndex < static_cast<int>(LevelQueueArray.size()) - 1 ? currentLevelIndex + 1 : 0;
  uILevelIndex = SaturatingAdd(uILevelIndex, 1, kLargestLevelNumber);
  SetLevelKeyState(false);
}

// With 2 keys held it gives 3, and with 3 it stays at 3. The level's own flag is separate and is
// set through SetLevelKeyState.
void LevelData::SetLevelKeyCollected() { totalCollectedKeyCount = std::min(totalCollectedKeyCount + 1, kKeysForChestRoom); }

void LevelData::SetLevelKeyState(bool isCollected) { levelKeyState->isLevelKeyCollected = isCollected; }

bool LevelData::GetKeyState() { return levelKeyState->isLevelKeyCollected; }
