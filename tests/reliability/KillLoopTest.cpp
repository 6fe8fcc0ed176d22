// The bot plays on while the process is killed without notice, as a phone kills a background
// app: a third of the kills at random moments of start-up or the first level, a third at random
// moments after the run's first save, and a third aimed a random moment after a save of the
// result panel, the chest room or the skin reveal (the store is given three keys and a bar one
// win from full before those runs, as a player who has them). After every kill the store must be
// whole, and nothing the player had may be lost: the level reached and the unlocked items never
// go back; coins fall only by the price of what was unlocked; a claim owed, a room's keys, the
// bar and the skin it offers are still there, or were paid out. RUNAWAY_KILLS sets the number of
// kills (scripts/soak: 200).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "StoreSnapshot.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "persistence/ChestRoomRecord.h"

namespace {
constexpr int kUnlockPrice = 600;
constexpr int kPlainClaim = 50;
// The least three chests pay: 50 + 10 + 70.
constexpr int kLeastThreeChests = 130;
// The saves a kill is aimed after.
const char* const kAimedSteps[] = {"(the won level).", "(the chest room opened).", "(a chest).", "(the claim).", "(the skin reveal)."};

int NewlyUnlocked(const std::vector<bool>& before, const std::vector<bool>& after) {
  int n = 0;
  for (size_t i = 0; i < after.size(); ++i) n += after[i] && (i >= before.size() || !before[i]);
  return n;
}

int Kills() {
  const char* text = std::getenv("RUNAWAY_KILLS");
  return text ? std::max(1, std::atoi(text)) : 12;
}

std::optional<ChestRoomRecord> Room(const Snapshot& s) {
  std::string problem;
  auto it = s.values.find("ChestRoom");
  return it == s.values.end() ? std::nullopt : ChestRoomRecord::Decode(it->second, 8, problem);
}

float Fill(const Snapshot& s) {
  auto it = s.values.find("FillBarAmount");
  return it == s.values.end() ? 0.0f : std::stof(it->second);
}

// Gives the store what makes a won level pass the chest room and the skin reveal, unless the
// player has them already, as the game would store them.
void TopUp(const std::string& store, const Snapshot& now) {
  sqlite3* db = nullptr;
  if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) return;
  auto put = [db](const char* key, int kind, const std::string& value) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, kind);
    sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
  };
  if (!Room(now)) put("TotalCollectedKeyCount", 0, "3");
  if (!now.values.count("SkinReveal") && Fill(now) < 0.75f) put("FillBarAmount", 1, "0.75");
  sqlite3_close(db);
}
}  // namespace

TEST(KillLoop, NothingThePlayerHadIsLostWhenTheGameIsKilledAtRandomMomentsAndInsideTheMetaGame) {
  TempFolder dir;
  const std::string data = (dir / "data").string(), store = data + "/runaway.db";
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> earlyMs(30, 6000), afterSaveMs(0, 4000), aimedMs(0, 1500);
  std::uniform_int_distribution<size_t> aim(0, std::size(kAimedSteps) - 1);
  Snapshot last;
  for (int kill = 0; kill < Kills(); ++kill) {
    const int mode = kill % 3;
    const char* target = mode == 2 ? kAimedSteps[aim(random)] : nullptr;
    if (target && !last.values.empty()) {
      TopUp(store, last);
      last = ReadStore(store);
    }
    const int delay = mode == 0 ? earlyMs(random) : mode == 1 ? afterSaveMs(random) : aimedMs(random);
    GameProcess game({TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--levels", "1000", "--seed", std::to_string(kill + 1),
                      "--data-dir", data});
    ASSERT_TRUE(game.started());
    if (mode == 1) {
      ASSERT_TRUE(game.ReadUntil("Progress saved", GameProcess::kHangLimit))
          << "kill " << kill << ": waited for the first \"Progress saved\" of the run:\n" << game.output();
    }
    // An aimed kill waits for its step, which a run does not always reach: no failure if not.
    if (target) game.ReadUntil(target, std::chrono::minutes(4));
    // The moment of the kill, at random: not a wait for anything.
    game.ReadUntil("", std::chrono::milliseconds(delay));
    const int status = game.Kill();
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the game ended by itself with " << status << ":\n" << game.output();

    const std::string when = "kill " + std::to_string(kill) + " " + std::to_string(delay) + " ms after " +
                             (target ? std::string(target) : mode == 1 ? "the first save" : "the start");
    Snapshot now = ReadStore(store);
    if (now.values.empty() && last.values.empty()) continue;  // killed before its first save
    ASSERT_EQ(now.integrity, "ok") << when;
    EXPECT_GE(now.Int("UILevelIndex", 1), last.Int("UILevelIndex", 1)) << when << ": the level reached went back";
    const int coins = now.Int("PlayerCoinCount", 0), before = last.Int("PlayerCoinCount", 0);
    EXPECT_GE(coins, 0) << when;
    int unlocked = 0;
    for (const char* key : {"SkinStates", "ThemeStates"}) {
      const auto was = last.Unlocked(key), is = now.Unlocked(key);
      for (size_t i = 0; i < was.size(); ++i) EXPECT_TRUE(i < is.size() && (!was[i] || is[i])) << when << ": " << key << " " << i << " was locked again";
      unlocked += NewlyUnlocked(was, is);
    }
    // Coins earned since, with what was bought given back.
    const int earned = coins + unlocked * kUnlockPrice - before;
    EXPECT_GE(earned, 0) << when << ": coins were lost";
    const int keys = now.Int("TotalCollectedKeyCount", 0);
    EXPECT_TRUE(keys >= 0 && keys <= 3) << when << ": " << keys << " keys";
    const std::optional<ChestRoomRecord> roomWas = Room(last), roomIs = Room(now);
    if (last.values.count("PendingClaim")) {
      EXPECT_TRUE(now.values.count("PendingClaim") || earned >= kPlainClaim) << when << ": a claim owed was neither kept nor paid";
    }
    if (keys < last.Int("TotalCollectedKeyCount", 0)) {
      EXPECT_TRUE(roomIs || earned >= kLeastThreeChests) << when << ": keys vanished without a room";
    }
    if (roomWas && roomWas->keys > 0) {
      EXPECT_TRUE((roomIs && roomIs->Openings() >= roomWas->Openings()) || earned > 0) << when << ": a room with keys left was lost";
    }
    // The bar empties only into a reveal, and a reveal closes only by an answer the game logged.
    const bool answered = game.output().find("(the skin kept).") != std::string::npos || game.output().find("(the skin given up).") != std::string::npos;
    if (Fill(now) < Fill(last)) {
      EXPECT_TRUE(now.values.count("SkinReveal") || answered) << when << ": the skin bar emptied with no skin offered";
    }
    if (last.values.count("SkinReveal")) {
      EXPECT_TRUE(now.values.count("SkinReveal") || answered) << when << ": the skin offered was lost";
    }
    last = std::move(now);
  }
  std::printf("figures: %d kills survived, level %d reached, %d coins, the store whole after each\n", Kills(), last.Int("UILevelIndex", 1),
              last.Int("PlayerCoinCount", 0));
  // Every kill after a saved result follows a won or lost level; over a few, the bot wins one.
  if (Kills() >= 4) {
    EXPECT_GT(last.Int("UILevelIndex", 1), 1) << "the bot never won a level between the kills";
  }
}
