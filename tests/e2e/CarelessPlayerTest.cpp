// The built game played headless on every layout by two careless players: one who only taps to
// start and never steers, and one who weaves the finger left and right all the way. Whoever
// plays, every level has to end, won or lost; and from level 4 on, the course punishes the one
// who never steers. (scripts/soak plays the same over more seeds.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestPaths.h"
#include "UsableCores.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLayouts = 30;
// Levels 1 to 3 (layouts 0 to 2) teach; from the next one on, a runner who never steers loses
// at least this share of the layouts.
constexpr int kFirstDangerousLayout = 3;
constexpr double kNeverSteeringLosses = 0.8;
// The run starts with a tap at this time, once the first level is ready [Units: s].
constexpr double kTapAt = 2.0;
// The runner's forward speed, and what a level may take beyond running its length straight:
// knock-backs stand the runner still a quarter of a second each and push it 5 m back
// [Units: m/s, s].
constexpr double kRunnerSpeed = 9.5;
constexpr double kSlack = 4.0;

// The finish line's distance along the course of layout `k` [Units: m].
double FinishDistance(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "layout_%02d.json", k);
  std::ifstream in(fs::path(TestPaths::SourceDir()) / "assets/layouts" / name);
  auto layout = nlohmann::json::parse(in, nullptr, false);
  if (layout.is_discarded() || !layout.contains("finishlinePos")) return -1.0;
  return layout["finishlinePos"][2].get<double>();
}

// Just enough frames of 1/60 s to reach the finish line of layout `k`: a run still going then
// never ends.
int FramesFor(int k) { return static_cast<int>(std::ceil((kTapAt + FinishDistance(k) / kRunnerSpeed + kSlack) * 60.0)); }

// Runs the game with `args` and waits for it; its exit code, or -1 when it did not exit by
// itself.
int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The log is not looked at: the report says what happened.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CarelessPlayerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    std::ofstream(dir / "tap.txt") << kTapAt << " down 540 700\n" << kTapAt + 0.1 << " up 540 700\n";
    // A swing across the lane and a little past its edges every 2.9 s, the finger held down.
    std::ofstream weave(dir / "weave.txt");
    weave << kTapAt << " down 540 700\n";
    for (int i = 1; kTapAt + 0.05 * i < 80.0; ++i) {
      const double t = 0.05 * i;
      weave << kTapAt + t << " move " << std::lround(540.0 + 220.0 * std::sin(t * 2.17)) << " 700\n";
    }
  }

  // Plays layout `k` with the input script `player` to its first result (a careless player
  // mostly loses long before the frame limit, and `--levels 1` ends the game there); the
  // report, or null when the game failed or wrote no report.
  nlohmann::json Play(int k, const std::string& player) {
    const std::string tag = player + std::to_string(k);
    const fs::path report = dir / (tag + ".json");
    const std::vector<std::string> args{TestPaths::BinaryDir() + "/runaway", "--headless", "--layout", std::to_string(k), "--script",
                                        (dir / (player + ".txt")).string(), "--seed", "1", "--levels", "1", "--frames",
                                        std::to_string(FramesFor(k)), "--data-dir", (dir / (tag + "-data")).string(), "--report", report.string()};
    if (RunGame(args) != 0) return nullptr;
    std::ifstream in(report);
    auto json = nlohmann::json::parse(in, nullptr, false);
    return json.is_discarded() ? nullptr : json;
  }

};
}  // namespace

TEST_F(CarelessPlayerTest, EveryLevelEndsForAPlayerWhoOnlyTapsAndForOneWhoWeavesAndTheTapperMostlyLoses) {
  for (int k = 0; k < kLayouts; ++k) ASSERT_GT(FinishDistance(k), 0.0) << "layout " << k << " has no finish line";
  const std::vector<std::string> players{"tap", "weave"};
  std::vector<nlohmann::json> reports(kLayouts * players.size());
  // As many games at once as this process has cores: more only makes each one slower.
  std::atomic<size_t> next{0};
  std::vector<std::thread> runs;
  const unsigned workers = std::max(2u, UsableCores());
  for (unsigned w = 0; w < workers; ++w) {
    runs.emplace_back([&] {
      for (size_t i = next++; i < reports.size(); i = next++) {
        reports[i] = Play(static_cast<int>(i / players.size()), players[i % players.size()]);
      }
    });
  }
  for (auto& run : runs) run.join();

  std::string failed, neverEnded, tapperWon;
  int tapperLost = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    const nlohmann::json& r = reports[i].is_object() ? reports[i]["results"] : reports[i];
    const int k = static_cast<int>(i / players.size());
    const std::string what = " " + std::to_string(k) + "/" + players[i % players.size()];
    if (!r.is_array()) {
      failed += what;
    } else if (r.empty()) {
      neverEnded += what + " (" + std::to_string(FramesFor(k)) + " frames)";
    } else {
      EXPECT_TRUE(r[0]["result"] == "Success" || r[0]["result"] == "Fail") << what << ": " << r.dump();
      EXPECT_EQ(reports[i]["exitReason"], "quit") << what << ": the game ends with its level";
      if (players[i % players.size()] == "tap" && k >= kFirstDangerousLayout) {
        if (r[0]["result"] == "Fail") {
          ++tapperLost;
        } else {
          tapperWon += " " + std::to_string(k);
        }
      }
    }
  }
  EXPECT_GE(tapperLost, kNeverSteeringLosses * (kLayouts - kFirstDangerousLayout))
      << "a player who never steers lost only " << tapperLost << " of the layouts from " << kFirstDangerousLayout << " on; won:" << tapperWon;
  EXPECT_EQ(failed, "") << "layout/player runs where the game failed or wrote no report";
  EXPECT_EQ(neverEnded, "") << "layout/player runs whose level never ended";
}
