// The bot plays on while the process is killed without notice at random moments (start-up, a
// level, a result panel, a claim, a save...), as a phone kills a background app. After every
// kill the store must be whole, and nothing the game had committed may go back: the level
// reached, the unlocked skins and themes. Coins never go below zero, and only fall by the
// price of what was unlocked. RUNAWAY_KILLS sets the number of kills (scripts/soak: 200).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "StoreSnapshot.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace {
constexpr int kUnlockPrice = 600;

int NewlyUnlocked(const std::vector<bool>& before, const std::vector<bool>& after) {
  int n = 0;
  for (size_t i = 0; i < after.size(); ++i) n += after[i] && (i >= before.size() || !before[i]);
  return n;
}

int Kills() {
  const char* text = std::getenv("RUNAWAY_KILLS");
  return text ? std::max(1, std::atoi(text)) : 12;
}
}  // namespace

TEST(KillLoop, NothingCommittedIsLostOrCorruptedWhenTheGameIsKilledAtRandomMoments) {
  TempFolder dir;
  const std::string data = (dir / "data").string(), store = data + "/runaway.db";
  std::mt19937 random(20261225);
  // Every other kill comes at a random moment of start-up or the first level; the others a
  // random moment after the run's first level result was saved, which lands in the result
  // panels, the claims, the screens between levels and the next level, and lets the progress
  // grow however fast this build plays.
  std::uniform_int_distribution<int> earlyMs(30, 6000), afterSaveMs(0, 4000);
  Snapshot last;
  for (int kill = 0; kill < Kills(); ++kill) {
    const bool afterSave = kill % 2 == 1;
    const int delay = afterSave ? afterSaveMs(random) : earlyMs(random);
    GameProcess game({TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--levels", "1000", "--seed", std::to_string(kill + 1),
                      "--data-dir", data});
    ASSERT_TRUE(game.started());
    if (afterSave) {
      ASSERT_TRUE(game.ReadUntil("Progress saved", GameProcess::kHangLimit))
          << "kill " << kill << ": waited for the first \"Progress saved\" of the run:\n" << game.output();
    }
    // The moment of the kill, at random: not a wait for anything.
    game.ReadUntil("", std::chrono::milliseconds(delay));
    const int status = game.Kill();
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the game ended by itself with " << status << ":\n" << game.output();

    const std::string when = "kill " + std::to_string(kill) + " " + std::to_string(delay) + " ms after " + (afterSave ? "the first save" : "the start");
    Snapshot now = ReadStore(store);
    if (now.values.empty() && last.values.empty()) continue;  // killed before its first save
    ASSERT_EQ(now.integrity, "ok") << when;
    EXPECT_GE(now.Int("UILevelIndex", 1), last.Int("UILevelIndex", 1)) << when << ": the level reached went back";
    const int coins = now.Int("PlayerCoinCount", 0);
    EXPECT_GE(coins, 0) << when;
    int unlocked = 0;
    for (const char* key : {"SkinStates", "ThemeStates"}) {
      const auto before = last.Unlocked(key), after = now.Unlocked(key);
      for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(i < after.size() && (!before[i] || after[i])) << when << ": " << key << " " << i << " was locked again";
      unlocked += NewlyUnlocked(before, after);
    }
    EXPECT_GE(coins, last.Int("PlayerCoinCount", 0) - unlocked * kUnlockPrice) << when << ": coins were lost";
    const int keys = now.Int("TotalCollectedKeyCount", 0);
    EXPECT_TRUE(keys >= 0 && keys <= 2) << when << ": " << keys << " keys";
    last = std::move(now);
  }
  std::printf("figures: %d kills survived, level %d reached, %d coins, the store whole after each\n", Kills(), last.Int("UILevelIndex", 1),
              last.Int("PlayerCoinCount", 0));
  // Every kill after a saved result follows a won or lost level; over a few, the bot wins one.
  if (Kills() >= 4) {
    EXPECT_GT(last.Int("UILevelIndex", 1), 1) << "the bot never won a level between the kills";
  }
}
