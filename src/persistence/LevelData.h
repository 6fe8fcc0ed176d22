#pragma once
// The game's progress record: one per process, loaded once at start-up, changed in memory and
// written to the preference store by SaveDatas; Commit writes and commits it. Stored values
// that are malformed or out of range are loaded as a fresh install's, with an error naming
// the key.
#include <memory>
#include <vector>

#include "persistence/LevelKeyState.h"

class LevelData {
 public:
  /// Runner skins and platform themes the game has; stored selections beyond them are bad data.
  static constexpr int kSkinCount = 8;
  static constexpr int kThemeCount = 8;

  /// Position in the level queue [Range: 0..59].
  static int currentLevelIndex;
  /// The level number shown to the user, from 1; it only grows.
  static int uILevelIndex;
  /// For each queue position, the index of its layout [Range: 0..29]. Never stored.
  static std::vector<int> LevelQueueArray;
  static int playerCoinCount;
  /// Price of unlocking a wardrobe item [Units: coins]. Never stored; InitDatas sets it to
  /// kUnlockPrice, which the wardrobe's button shows.
  static int UnlockCoinCount;
  static constexpr int kUnlockPrice = 600;
  /// One entry per runner skin: 0 locked, 1 unlocked.
  static std::vector<int> skinStates;
  static int selectedSkinIndex;
  /// One entry per platform theme: 0 locked, 1 unlocked.
  static std::vector<int> themeStates;
  static int selectedThemeIndex;
  /// Keys collected towards the chest room [Range: 0..2].
  static int totalCollectedKeyCount;
  /// Exists once InitDatas has run.
  static std::unique_ptr<LevelKeyState> levelKeyState;
  static bool isHapticOpen;
  static bool isSoundOpen;
  /// Fill of the skin progress bar [Range: 0..1].
  static float fillBarAmount;

  /// Builds the queue and loads every stored key (missing keys give a fresh install's values).
  static void InitDatas();
  /// Writes every stored key; does not commit.
  static void SaveDatas();
  /// Writes every stored key and commits the store; false when it could not commit now (the
  /// store keeps the changes and commits them with its next successful save).
  static bool Commit();
  /// Adds coins (saturating at the int range) and commits at once, so a process killed right
  /// after keeps them. Every credit of coins goes through here.
  static bool CreditCoins(int coins);
  /// The next queue position (after 59 comes 0) and the next level number (it stops growing at
  /// the int range); the key is reset.
  static void PassLevel();
  /// One more key; the third wraps the count to 0.
  static void SetLevelKeyCollected();
  static void SetLevelKeyState(bool isCollected);
  static bool GetKeyState();

  /// A fresh install's skin and theme states: 8 entries, the first unlocked.
  static std::vector<int> DefaultStates();
};
