// The bot plays level after level in one process, under the sanitizers of this build: no report
// from them, memory that stays flat however long it plays (the most held over the last tenth of
// the levels within 5 % of the first tenth's), and a store that ends holding the progress the
// report gives for the last level. RUNAWAY_SOAK_LEVELS sets the number of levels (scripts/soak:
// 1000); memory is judged from 100 levels on, when a tenth is long enough to hold every screen
// the game loads once and keeps.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace {
int Levels() {
  const char* text = std::getenv("RUNAWAY_SOAK_LEVELS");
  return text ? std::max(1, std::atoi(text)) : 6;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Runs the game to its end; its wait status, with its output kept for the failure message.
int RunToEnd(GameProcess& game, std::chrono::minutes limit) {
  game.ReadUntil("", limit);
  return game.Kill();
}

size_t PeakOf(const nlohmann::json& levels, size_t from, size_t to) {
  size_t peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, levels[i]["peakResidentKiB"].get<size_t>());
  return peak;
}
}  // namespace

TEST(MemorySoak, LevelAfterLevelInOneProcessNothingLeaksOrGrowsAndTheStoreAgreesWithTheReport) {
  TempFolder dir;
  const std::string data = (dir / "data").string(), report = (dir / "soak.json").string();
  const int levels = Levels();
  GameProcess game({TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "4",
                    "--data-dir", data, "--report", report});
  ASSERT_TRUE(game.started());
  const int status = RunToEnd(game, std::chrono::minutes(1 + levels));
  const std::string tail = game.output().substr(game.output().size() - std::min<size_t>(game.output().size(), 6000));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status << ":\n" << tail;

  const nlohmann::json played = ReadJson(report)["autoplay"]["levels"];
  ASSERT_EQ(played.size(), static_cast<size_t>(levels)) << tail;
  for (const auto& level : played) ASSERT_GT(level["peakResidentKiB"].get<size_t>(), 0u) << level.dump();

  const size_t tenth = std::max<size_t>(1, played.size() / 10);
  const size_t firstPeak = PeakOf(played, 0, tenth), lastPeak = PeakOf(played, played.size() - tenth, played.size());
  int won = 0;
  std::string tenths;
  for (size_t i = 0; i < played.size(); ++i) {
    won += played[i]["result"] == "Success" ? 1 : 0;
    if ((i + 1) % tenth == 0) tenths += " " + std::to_string(PeakOf(played, i + 1 - tenth, i + 1) / 1024);
  }
  std::printf("figures: %zu levels played in one process, %d won, level %d reached; most memory held over the first %zu levels %zu KiB, "
              "over the last %zu %zu KiB; by tenths (MiB):%s\n",
              played.size(), won, played.back()["levelAfter"].get<int>(), tenth, firstPeak, tenth, lastPeak, tenths.c_str());
  if (played.size() >= 100) {
    EXPECT_LE(static_cast<double>(lastPeak), static_cast<double>(firstPeak) * 1.05)
        << "the most memory held over the last " << tenth << " levels (" << lastPeak << " KiB) grew past the first " << tenth << "'s ("
        << firstPeak << " KiB)";
  }

  // What the next start reads from the store is what the report says the last level left.
  const std::string after = (dir / "after.json").string();
  GameProcess reader({TestPaths::BinaryDir() + "/runaway", "--headless", "--frames", "3", "--data-dir", data, "--report", after});
  ASSERT_EQ(RunToEnd(reader, std::chrono::minutes(1)), 0) << reader.output();
  const nlohmann::json progress = ReadJson(after)["progress"];
  const nlohmann::json& last = played.back();
  EXPECT_EQ(progress["uILevelIndex"], last["levelAfter"]);
  EXPECT_EQ(progress["currentLayout"], last["layoutAfter"]);
  EXPECT_EQ(progress["playerCoinCount"], last["coinsAfter"]);
  EXPECT_EQ(progress["totalCollectedKeyCount"], last["keysAfter"]);
  EXPECT_EQ(progress["selectedSkinIndex"], last["skinAfter"]);
  EXPECT_EQ(progress["selectedThemeIndex"], last["themeAfter"]);
  for (const auto& [states, unlocked] : {std::pair{"skinStates", "skinsAfter"}, std::pair{"themeStates", "themesAfter"}}) {
    nlohmann::json indices = nlohmann::json::array();
    for (size_t i = 0; i < progress[states].size(); ++i) {
      if (progress[states][i] == 1) indices.push_back(i);
    }
    EXPECT_EQ(indices, last[unlocked]) << states;
  }
}
