// The built game played headless as displays of different rates would show it: frames of 1/30
// to 1/144 s, and uneven ones, are turned into the same steps, so the bot and a scripted finger
// play the same level to the same end, on the same step, with the runner on the same spot to
// the bit.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
// The display rates a phone or a desktop may draw at, and one whose frames vary by half.
const std::vector<std::string> kDisplays = {"--fps 30", "--fps 60", "--fps 90", "--fps 120", "--fps 144",
                                            "--fps 60 --frame-jitter 0.5"};

// A finger that taps to start, then drags left and right all the way, as a person steers.
std::string WeavingScript() {
  std::string s = "2.0 down 540 600\n";
  double t = 2.3;
  for (int i = 0; t < 60.0; ++i, t += 0.45) {
    s += std::to_string(t) + " move " + (i % 2 ? "380" : "700") + " 600\n";
  }
  return s + std::to_string(t) + " up 540 600\n";
}

// The report of one run, or null when it failed or wrote none.
nlohmann::json RunGame(const fs::path& dir, const std::string& flags, const std::string& tag) {
  const fs::path report = dir / (tag + ".json");
  const std::string cmd = "'" + TestPaths::BinaryDir() + "/runaway' --headless --levels 1 --frames 20000 " + flags + " --data-dir '" +
                          (dir / (tag + "-data")).string() + "' --report '" + report.string() + "' > '" + (dir / (tag + ".log")).string() +
                          "' 2>&1";
  if (std::system(cmd.c_str()) != 0) return nullptr;
  std::ifstream in(report);
  auto json = nlohmann::json::parse(in, nullptr, false);
  return json.is_discarded() ? nullptr : json;
}

// What a run decided, without what it cost the machine.
nlohmann::json Outcome(const nlohmann::json& report) {
  nlohmann::json out = {{"frames", report["frames"]}, {"gameTime", report["gameTime"]}, {"results", report["results"]},
                        {"progress", report["progress"]}};
  if (report.contains("autoplay")) {
    nlohmann::json levels = report["autoplay"]["levels"];
    for (auto& level : levels) {
      level.erase("frameCost");
      level.erase("peakResidentKiB");
    }
    out["autoplay"] = levels;
  }
  return out;
}

class FrameRateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameRateTest, EveryDisplayRateGivesTheSameRun) {
  TempFolder dir("rates");
  std::string player = GetParam();
  if (player.find("--script") != std::string::npos) {
    std::ofstream(dir / "weave.txt") << WeavingScript();
    player += " '" + (dir / "weave.txt").string() + "'";
  }
  std::vector<nlohmann::json> reports(kDisplays.size() + 1);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < std::max(2u, std::thread::hardware_concurrency()); ++w) {
    workers.emplace_back([&] {
      // Run 0 is the plain headless one: a step a frame.
      for (size_t i = next++; i < reports.size(); i = next++) {
        reports[i] = RunGame(dir, player + (i == 0 ? "" : " " + kDisplays[i - 1]), "run" + std::to_string(i));
      }
    });
  }
  for (auto& w : workers) w.join();

  ASSERT_FALSE(reports[0].is_null()) << "the plain headless run failed; see " << (dir / "run0.log");
  const nlohmann::json expected = Outcome(reports[0]);
  ASSERT_EQ(expected["results"].size(), 1u) << "the level never ended";
  ASSERT_TRUE(expected["results"][0].contains("runnerAt"));
  for (size_t i = 1; i < reports.size(); ++i) {
    ASSERT_FALSE(reports[i].is_null()) << kDisplays[i - 1] << ": the run failed";
    EXPECT_EQ(Outcome(reports[i]), expected) << kDisplays[i - 1];
  }
}

INSTANTIATE_TEST_SUITE_P(Players, FrameRateTest, ::testing::Values("--autoplay --layout 29 --seed 1", "--layout 8 --seed 2 --script"),
                         [](const auto& info) { return std::string(info.index == 0 ? "TheBotOnLayout29" : "AWeavingFingerOnLayout8"); });
}  // namespace

namespace {
// Five seconds in which the machine did nothing (suspended, the page hidden) are not played on:
// the game pauses, the player resumes it, and the level ends as it would have.
TEST(StallTest, AStallOfFiveSecondsPausesTheGameAndLosesNothing) {
  TempFolder dir("stall");
  std::ofstream(dir / "stall.txt") << "3.0 stall 5\n4.0 key escape\n";
  const std::string bot = "--autoplay --layout 3 --seed 1";
  const nlohmann::json plain = RunGame(dir, bot, "plain");
  const nlohmann::json stalled = RunGame(dir, bot + " --script '" + (dir / "stall.txt").string() + "'", "stalled");
  ASSERT_FALSE(plain.is_null()) << "see " << (dir / "plain.log");
  ASSERT_FALSE(stalled.is_null()) << "see " << (dir / "stalled.log");
  std::ifstream log(dir / "stalled.log");
  const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("The game stood still for 5.0 s: paused"), std::string::npos) << output;
  EXPECT_EQ(stalled["stalls"], 1);
  // The stall took no game time; the pause until Esc took real time only.
  EXPECT_EQ(stalled["gameTime"], plain["gameTime"]);
  EXPECT_NEAR(stalled["unscaledTime"].get<double>() - plain["unscaledTime"].get<double>(), 1.0, 0.05);
  ASSERT_EQ(stalled["results"].size(), 1u);
  EXPECT_EQ(stalled["results"][0]["result"], plain["results"][0]["result"]);
  EXPECT_EQ(stalled["results"][0]["runnerAt"], plain["results"][0]["runnerAt"]);
}
}  // namespace
