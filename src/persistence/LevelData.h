#pragma once
// The game's progress record: one per process, loaded once at start-up, changed in memory and
// written to the preference store by SaveDatas; Commit writes and commits it, so each step of
// the meta-game that spends or grants is one transaction. Besides the level, coins and unlocks
// it keeps what a step left open (a won level's unpaid claim, a chest room, a skin reveal), so
// a game killed in the middle offers it again at the next start. Stored values that are
// malformed or out of range are brought into range at load, with an error naming the key.
#include <climits>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "persistence/ChestRoomRecord.h"
#include "persistence/LevelKeyState.h"

class LevelData {
 public:
  /// Runner skins and platform themes the game has; stored selections beyond them are bad data.
  static constexpr int kSkinCount = 8;
  static constexpr int kThemeCount = 8;

  /// Keys that open the chest room.
  static constexpr int kKeysForChestRoom = 3;
  /// The road map shows four level numbers past the current one: the level number stays below
  /// the int range by that much.
  static constexpr int kLargestLevelNumber = INT_MAX - 5;

  /// Position in the level queue [Range: 0..59].
  static int currentLevelIndex;
  /// The level number shown to the user, from 1; it only grows [Range: 1..kLargestLevelNumber].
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
  /// Keys held towards the chest room [Range: 0..kKeysForChestRoom]; the room spends them.
  static int totalCollectedKeyCount;
  /// A won level whose claim is not paid yet; its success panel is offered at the next start.
  static bool pendingClaim;
  /// The skin an open skin reveal offers, until it is answered [-1: no reveal open].
  static int skinReveal;
  /// The chest room while it is open, until it is left.
  static std::optional<ChestRoomRecord> chestRoom;
  /// Exists once InitDatas has run.
  static std::unique_ptr<LevelKeyState> levelKeyState;
  static bool isHapticOpen;
  static bool isSoundOpen;
  /// Fill of the skin progress bar [Range: 0..1].
  static float fillBarAmount;

  /// Builds the queue and loads every stored key (missing keys give a fresh install's values).
  static void InitDatas();
  /// Writes every stored key that changed; does not commit.
  static void SaveDatas();
  /// Writes every stored key and, when one changed, commits the store in one transaction and
  /// tells onCommit, naming `step`; false when it could not commit now (the store keeps the
  /// changes and commits them with its next successful save).
  static bool Commit(const std::string& step);
  /// Adds coins (saturating at the int range) and commits at once, so a process killed right
  /// after keeps them. Every credit of coins goes through here.
  static bool CreditCoins(int coins, const std::string& step = "coins credited");
  /// Told of every commit: whether it saved, and its step.
  static std::function<void(bool saved, const std::string& step)> onCommit;
  /// The next queue position (after 59 comes 0) and the next level number (it stops growing at
  /// kLargestLevelNumber); the key is reset.
  static void PassLevel();
  /// One more key held; past kKeysForChestRoom a key adds nothing, as the room takes three.
  static void SetLevelKeyCollected();
  static void SetLevelKeyState(bool isCollected);
  static bool GetKeyState();

  /// A fresh install's skin and theme states: 8 entries, the first unlocked.
  static std::vector<int> DefaultStates();

 private:
  /// The open steps' keys: read, and what is inconsistent with the rest dropped.
  static void LoadOpenSteps();
};
