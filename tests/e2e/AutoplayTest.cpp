// The built game played by its bot and by the human-like player, headless: every layout won by
// the bot, the first levels won by the human-like player as often as the curve says, and the
// same seed giving the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "TestPaths.h"
#include "UsableCores.h"

namespace fs = std::filesystem;

namespace {
std::string Binary() {
  return TestPaths::BinaryDir() + "/runaway";
}

class AutoplayTest : public TempFolderTest {
 protected:
  // Plays one layout to its result, by the bot or (`player` "human") the human-like player;
  // the report's "autoplay" section, or null.
  nlohmann::json Play(int layout, int seed, const std::string& tag, const std::string& player = "") {
    return Run(player + " --layout " + std::to_string(layout) + " --seed " + std::to_string(seed), tag);
  }
  nlohmann::json Run(const std::string& flags, const std::string& tag) {
    nlohmann::json report = Report(flags, tag);
    return report.is_null() ? report : report["autoplay"];
  }
  // The whole report of a run with `flags`, or null. The bot ends the run itself; the frame
  // limit only stops a hang. It is wide because the chest room's "NO, THANKS" waits 3 s of the
  // wall clock, which a headless game, thousands of frames a second, spends in many frames.
  nlohmann::json Report(const std::string& flags, const std::string& tag) {
    fs::path data = dir / (tag + "-data");
    fs::path report = dir / (tag + ".json");
    std::string cmd = "'" + Binary() + "' --headless --autoplay " + flags + " --frames 1000000 --data-dir '" + data.string() + "' --report '" +
                      report.string() + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    std::ifstream in(report);
    auto json = nlohmann::json::parse(in, nullptr, false);
    return json.is_discarded() ? nullptr : json;
  }
  // Plays each (layout, seed) once, as many games at once as this process has cores (more only
  // makes each one slower); the "autoplay" sections in the same order.
  std::vector<nlohmann::json> PlayAll(const std::vector<std::pair<int, int>>& runs, const std::string& player = "") {
    std::vector<nlohmann::json> results(runs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(2u, UsableCores()); ++w) {
      workers.emplace_back([&] {
        for (size_t i = next++; i < runs.size(); i = next++) {
          const auto [layout, seed] = runs[i];
          results[i] = Play(layout, seed, player + "layout" + std::to_string(layout) + "-seed" + std::to_string(seed), player);
        }
      });
    }
    for (auto& w : workers) w.join();
    return results;
  }

};

// What must not differ between two runs of one seed: everything but what the run cost the
// machine, its frames' wall-clock time and its memory.
nlohmann::json WithoutCosts(nlohmann::json report) {
  report.erase("frameCost");
  if (report.contains("autoplay")) {
    for (auto& level : report["autoplay"]["levels"]) {
      level.erase("frameCost");
      level.erase("peakResidentKiB");
    }
  }
  return report;
}
}  // namespace

TEST_F(AutoplayTest, TheBotWinsEveryLayout) {
  constexpr int kLayouts = 30;
  std::vector<std::pair<int, int>> runs;
  // One seed here; scripts/soak plays every layout with seeds 1 to 3, which knock the runner
  // back to other sides.
  for (int k = 0; k < kLayouts; ++k) runs.emplace_back(k, 1);
  const std::vector<nlohmann::json> results = PlayAll(runs);

  std::string lost;
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& r = results[i];
    const std::string what = "layout " + std::to_string(runs[i].first) + " seed " + std::to_string(runs[i].second);
    ASSERT_FALSE(r.is_null()) << what << " did not finish with a report";
    ASSERT_EQ(r["levels"].size(), 1u) << what;
    const auto& level = r["levels"][0];
    for (const char* field : {"layout", "result", "time", "chasersWoken", "chasersKnockedOut", "bombFired", "frameCost"}) {
      EXPECT_TRUE(level.contains(field)) << field;
    }
    EXPECT_GT(level["chasersWoken"].get<int>(), 0) << what << ": the runner wakes chasers";
    if (level["result"] != "Success") lost += " (" + what + ")";
  }
  // Every layout is tuned so that a careful player wins it.
  EXPECT_EQ(lost, "") << "runs the bot lost";
}

// Two seeds of levels 1 to 10 here; scripts/soak plays every layout with five and checks the
// rest of the curve.
TEST_F(AutoplayTest, TheHumanLikePlayerWinsTheFirstLevelsAsOftenAsTheCurveSays) {
  struct Band {
    int first, last;  // layouts
    int leastPercent;
  };
  const Band bands[] = {{0, 2, 95}, {3, 9, 75}};
  std::vector<std::pair<int, int>> runs;
  for (int k = 0; k <= 9; ++k) {
    for (int seed : {1, 2}) runs.emplace_back(k, seed);
  }
  const std::vector<nlohmann::json> results = PlayAll(runs, "human");
  for (const Band& band : bands) {
    int played = 0, won = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].first < band.first || runs[i].first > band.last) continue;
      const std::string what = "layout " + std::to_string(runs[i].first) + " seed " + std::to_string(runs[i].second);
      ASSERT_FALSE(results[i].is_null()) << what << " did not finish with a report";
      EXPECT_EQ(results[i]["player"], "human") << what;
      ASSERT_EQ(results[i]["levels"].size(), 1u) << what;
      ++played;
      won += results[i]["levels"][0]["result"] == "Success" ? 1 : 0;
    }
    EXPECT_GE(100 * won, band.leastPercent * played) << "levels " << band.first + 1 << "-" << band.last + 1 << ": " << won << " of " << played << " won";
  }
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRun) {
  for (const char* player : {"", "human "}) {
    nlohmann::json first, second;
    const std::string flags = std::string(player) + "--layout 5 --seed 7";
    const std::string tag = *player ? "human-" : "bot-";
    std::thread other([&] { second = Report(flags, tag + "b"); });
    first = Report(flags, tag + "a");
    other.join();
    ASSERT_FALSE(first.is_null()) << flags;
    ASSERT_FALSE(second.is_null()) << flags;
    ASSERT_EQ(first["autoplay"]["levels"].size(), 1u) << flags;
    EXPECT_EQ(WithoutCosts(first), WithoutCosts(second)) << flags;
  }
}

TEST_F(AutoplayTest, TenLevelsInARowThroughTheResultPanelsAgreeWithTheStore) {
  auto r = Run("--levels 10 --seed 2", "queue");
  ASSERT_FALSE(r.is_null());
  const auto& levels = r["levels"];
  ASSERT_EQ(levels.size(), 10u) << "the bot stops after ten levels";
  EXPECT_EQ(levels[0]["layout"], "layout_00") << "a fresh save starts at the front of the queue";
  int coins = 0;
  int level = 1;
  bool claimedByVideo = false;
  std::string bought;
  int reveals = 0, kept = 0, skinsBought = 0, settingsVisits = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    SCOPED_TRACE("level " + std::to_string(i) + ": " + l.dump());
    const bool won = l["result"] == "Success";
    const std::string panel = l["panel"];
    EXPECT_EQ(won, panel == "plain claim" || panel == "video claim");
    // A claim by video pays only when the video was watched; without one it moves on unpaid.
    if (panel == "plain claim") coins += 50;
    if (panel == "video claim" && l["watchedVideo"] == true) coins += 150;
    claimedByVideo |= panel == "video claim" && l["watchedVideo"] == true;
    // Once it can afford one, the bot buys a wardrobe item before the run.
    const std::string item = l["bought"];
    const std::string screens = l["screens"];
    EXPECT_EQ(item.empty(), screens.rfind("wardrobe", 0) != 0) << "a visit that bought shows the wardrobe first";
    settingsVisits += screens.find("settings") != std::string::npos ? 1 : 0;
    if (!item.empty()) {
      EXPECT_GE(coins, 600) << "it buys only what it can afford";
      coins -= 600;
      bought = item;
      skinsBought += item.rfind("skin ", 0) == 0 ? 1 : 0;
    }
    // The third key opens the chest room after the win: its chests pay what they hold.
    if (screens.find("chests") != std::string::npos) {
      const int chests = l["coinsAfter"].get<int>() - coins;
      EXPECT_GT(chests, 0) << "the chests opened paid";
      EXPECT_EQ(l["keysAfter"], 0) << "the keys went into the room";
      coins += chests;
    }
    const bool movedOn = won || (panel == "skip" && l["watchedVideo"] == true);
    if (movedOn) ++level;
    EXPECT_EQ(l["coinsAfter"], coins);
    EXPECT_EQ(l["levelAfter"], level);
    EXPECT_EQ(l["layoutAfter"] != l["layout"], movedOn) << "a won or skipped level leads to the next layout, a retry to the same";
    if (i > 0) {
      EXPECT_EQ(l["layout"], levels[i - 1]["layoutAfter"]);
    }
    const bool revealed = l["screens"].get<std::string>().find("reveal") != std::string::npos;
    reveals += revealed ? 1 : 0;
    kept += l["keptSkin"] == true ? 1 : 0;
    EXPECT_TRUE(revealed || l["keptSkin"] == false);
  }
  EXPECT_TRUE(claimedByVideo) << "the bot claims by video too";
  EXPECT_GE(settingsVisits, 2) << "the bot looks at the settings now and then";
  // A quarter of the skin bar per won level: the fourth win opens the reveal; the bot keeps
  // the first skin by video.
  EXPECT_GE(reveals, 1);
  EXPECT_GE(kept, 1);
  ASSERT_EQ(bought.rfind("skin ", 0), 0u) << "ten levels pay for one runner skin, bought first";

  // What the next run finds in the store is what the last panel left.
  const fs::path data = dir / "queue-data";
  const fs::path report = dir / "after.json";
  const std::string cmd =
      "'" + Binary() + "' --headless --frames 3 --data-dir '" + data.string() + "' --report '" + report.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(report);
  const auto progress = nlohmann::json::parse(in, nullptr, false)["progress"];
  EXPECT_EQ(progress["playerCoinCount"], coins);
  EXPECT_EQ(progress["uILevelIndex"], level);
  EXPECT_EQ(progress["currentLayout"], levels.back()["layoutAfter"]);
  const int skin = std::stoi(bought.substr(5));
  EXPECT_EQ(progress["selectedSkinIndex"], skin) << "the bought skin is worn, not a kept one";
  EXPECT_EQ(progress["skinStates"][static_cast<size_t>(skin)], 1);
  int unlocked = 0;
  for (const auto& state : progress["skinStates"]) unlocked += state.get<int>();
  EXPECT_EQ(unlocked, 1 + kept + skinsBought) << "the first skin, each one kept and each one bought";
  std::vector<int> skins;
  for (size_t i = 0; i < progress["skinStates"].size(); ++i) {
    if (progress["skinStates"][i] == 1) skins.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(levels.back()["skinsAfter"], skins);
  EXPECT_EQ(levels.back()["skinAfter"], skin);
  // Each visit to the settings turns both switches off and on again.
  EXPECT_EQ(progress["isHapticOpen"], true);
  EXPECT_EQ(progress["isSoundOpen"], true);
}
