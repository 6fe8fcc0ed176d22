// The built game keeps the player's progress across runs: after a normal quit, and after the
// process is killed without any notice (as mobile systems do with background apps).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
std::string Binary() {
  return TestPaths::BinaryDir() + "/runaway";
}

class SavedProgress : public TempFolderTest {
 protected:
  std::string Script(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  std::vector<std::string> Args(std::vector<std::string> extra) {
    std::vector<std::string> args{Binary(), "--headless", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // Runs the game to its end and returns its report.
  nlohmann::json RunToEnd(std::vector<std::string> extra) {
    fs::path report = dir / "report.json";
    fs::remove(report);
    extra.push_back("--report");
    extra.push_back(report.string());
    std::string cmd;
    for (const auto& a : Args(extra)) cmd += "'" + a + "' ";
    int status = std::system((cmd + "> /dev/null 2>&1").c_str());
    EXPECT_EQ(status, 0) << cmd;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // What a new run finds on the device.
  nlohmann::json ProgressOfANewRun() { return RunToEnd({"--frames", "3"})["progress"]; }

  // Runs the game on a script and kills it as soon as its output shows `marker`; returns the
  // output. The frame limit lies far beyond the marker: should the marker never come, the game
  // ends by itself and the wait with it.
  std::string RunUntilKilledAt(const std::string& script, const std::string& marker) {
    constexpr int kFrames = 60 * 60;
    GameProcess game(Args({"--script", script, "--frames", std::to_string(kFrames)}));
    EXPECT_TRUE(game.started());
    const bool seen = game.ReadUntil(marker, GameProcess::kHangLimit);
    const int status = game.Kill();
    EXPECT_TRUE(seen) << "waited for \"" << marker << "\", but "
                      << (WIFSIGNALED(status) ? "the game was still running without it after " + std::to_string(GameProcess::kHangLimit.count()) + " min"
                                              : "the game ended without it (" + std::to_string(kFrames) + " frames)")
                      << ":\n" << game.output();
    EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself:\n" << game.output();
    return game.output();
  }

};
}  // namespace

TEST_F(SavedProgress, ANewRunFindsWhatTheLastOneChangedBeforeItQuit) {
  auto fresh = ProgressOfANewRun();
  EXPECT_EQ(fresh["uILevelIndex"], 1);
  EXPECT_EQ(fresh["playerCoinCount"], 0);
  EXPECT_EQ(fresh["skinStates"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fresh["isHapticOpen"], true);

  // Two coin grants, one skin unlocked, haptics switched off, then a normal quit.
  auto first = RunToEnd({"--script", Script("change.txt", "0.2 key f1\n0.3 key f1\n0.4 key f2\n0.5 key f3\n0.8 quit\n")});
  ASSERT_EQ(first["exitReason"], "quit");

  auto later = ProgressOfANewRun();
  EXPECT_EQ(later["playerCoinCount"], 200);
  EXPECT_EQ(later["skinStates"], nlohmann::json({1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(later["isHapticOpen"], false);
  EXPECT_EQ(later["uILevelIndex"], 1);
}

TEST_F(SavedProgress, AKilledProcessKeepsTheProgressOfItsLastLevelResult) {
  // Killed as soon as it reports the level result's save.
  RunUntilKilledAt(Script("win.txt", "0.2 key f1\n0.4 key n\n"), "(the won level).");
  auto progress = ProgressOfANewRun();
  EXPECT_EQ(progress["uILevelIndex"], 2);
  EXPECT_EQ(progress["currentLevelIndex"], 1);
  EXPECT_EQ(progress["playerCoinCount"], 100);
}

TEST_F(SavedProgress, CoinsCreditedAfterTheResultSurviveAKillRightAfterTheCredit) {
  RunUntilKilledAt(Script("win-then-coins.txt", "0.2 key n\n0.8 key f1\n"), "coins credited");
  auto progress = ProgressOfANewRun();
  EXPECT_EQ(progress["uILevelIndex"], 2);
  EXPECT_EQ(progress["playerCoinCount"], 100);
}

// A run whose progress could not be kept fails before it plays, saying why; it never says saved.
TEST_F(SavedProgress, AnUnusableDataFolderFailsTheRunAndIsNeverReportedAsSaved) {
  std::ofstream(dir / "data") << "a file where the data folder should be";
  std::string cmd;
  for (const auto& a : Args({"--script", Script("win.txt", "0.2 key n\n0.6 quit\n")})) cmd += "'" + a + "' ";
  fs::path out = dir / "out.txt";
  int status = std::system((cmd + "> '" + out.string() + "' 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << cmd;
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("Progress saved"), std::string::npos) << text;
  EXPECT_NE(text.find("/data cannot be used: it is a file, not a folder"), std::string::npos) << text;
}
