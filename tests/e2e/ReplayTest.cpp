// Recorded runs of the built game played back: the bot's and a scripted finger's replay end on
// the same result, step and runner's place at other display rates, leave no save of their own,
// and a replay of another version, a changed one or one that plays otherwise is refused or
// reported as such (one left before its end is neither).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "TestPaths.h"
#include "platform/app/ReplayFile.h"

namespace fs = std::filesystem;

namespace {
struct GameRun {
  int code = -1;
  std::string output;
  nlohmann::json report;
};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game with `flags`, its home in the test's folder so that a save it should not make shows.
GameRun Game(const fs::path& dir, const std::string& flags, const std::string& tag) {
  const fs::path report = dir / (tag + ".json"), log = dir / (tag + ".log");
  const std::string cmd = "HOME='" + (dir / "home").string() + "' XDG_DATA_HOME= '" + TestPaths::BinaryDir() + "/runaway' --headless " + flags +
                          " --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
  GameRun run;
  const int status = std::system(cmd.c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = Read(log);
  std::ifstream in(report);
  run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// A finger that taps to start, then drags left and right all the way, as a person steers.
std::string WeavingScript() {
  std::string s = "2.0 down 540 600\n";
  double t = 2.3;
  for (int i = 0; t < 60.0; ++i, t += 0.45) s += std::to_string(t) + " move " + (i % 2 ? "380" : "700") + " 600\n";
  return s + std::to_string(t) + " up 540 600\n";
}

// Records one level by `player` in `dir`/rec-data; the replay file it left.
fs::path Record(const fs::path& dir, std::string player, GameRun& recorded) {
  if (player.find("--script") != std::string::npos) {
    std::ofstream(dir / "weave.txt") << WeavingScript();
    player += " '" + (dir / "weave.txt").string() + "'";
  }
  recorded = Game(dir, player + " --levels 1 --frames 20000 --data-dir '" + (dir / "rec-data").string() + "'", "record");
  return dir / "rec-data" / "replays" / "run-00000001.replay";
}

class ReplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayTest, ARecordedRunReplaysToTheSameEndAtAnyFrameRate) {
  TempFolder dir("replay");
  GameRun recorded;
  const fs::path replay = Record(dir, GetParam(), recorded);
  ASSERT_EQ(recorded.code, 0) << recorded.output;
  ASSERT_EQ(recorded.report["results"].size(), 1u) << "the level never ended";
  ASSERT_TRUE(fs::is_regular_file(replay)) << recorded.output;
  const nlohmann::json& expected = recorded.report["results"][0];

  for (const std::string display : {"", "--fps 30", "--fps 144"}) {
    const GameRun played = Game(dir, "--replay '" + replay.string() + "' " + display, "play");
    EXPECT_EQ(played.code, 0) << display << "\n" << played.output;
    ASSERT_EQ(played.report["results"].size(), 1u) << display << "\n" << played.output;
    for (const char* key : {"result", "frame", "runnerAt"}) EXPECT_EQ(played.report["results"][0][key], expected[key]) << display << ": " << key;
    EXPECT_FALSE(played.report.contains("desync")) << display;
  }
  // A replay is a trial run: the player's own data folder never came to be.
  EXPECT_FALSE(fs::exists(dir / "home" / ".local/share/runaway")) << "a replay touched the player's save";

  const GameRun exported = Game(dir, "--data-dir '" + (dir / "rec-data").string() + "' --export-replay '" + (dir / "out.replay").string() + "'", "export");
  EXPECT_EQ(exported.code, 0) << exported.output;
  EXPECT_EQ(Read(dir / "out.replay"), Read(replay));
}

INSTANTIATE_TEST_SUITE_P(Players, ReplayTest, ::testing::Values("--autoplay --layout 29 --seed 1", "--layout 8 --seed 2 --script"),
                         [](const auto& info) { return std::string(info.index == 0 ? "TheBotOnLayout29" : "AWeavingFingerOnLayout8"); });

TEST(ReplayRefusalTest, AnotherVersionsAChangedAndADesyncedReplayAreNotPlayedAsGood) {
  TempFolder dir("replay-refused");
  GameRun recorded;
  const fs::path replay = Record(dir, "--autoplay --layout 3 --seed 1", recorded);
  ASSERT_EQ(recorded.code, 0) << recorded.output;
  const std::string text = Read(replay);
  const std::string versionLine = text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
  const std::string version = versionLine.substr(std::string("version ").size());
  std::string error;
  auto parsed = ReplayFile::Parse(text, "r", version, error);
  ASSERT_TRUE(parsed) << error;
  // Written whole, with its checksum: only its recorded end differs from what it plays.
  ReplayFile desynced = *parsed;
  desynced.result.frame += 1;
  std::string changed = text;
  changed.replace(changed.find(" down "), 6, " up   ");

  struct Case {
    const char* what;
    std::string text;
    std::string flags;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"another version", std::string(text).replace(text.find(version), version.size(), "0.0.1 (commit 0000)"), "", 2,
       "recorded by runaway 0.0.1 (commit 0000), and this is runaway " + version},
      {"a changed event", changed, "", 2, ":3: the checksum does not match what the file holds"},
      {"left before its end", text, "--frames 100", 0, "The replay was left at step 100 of"},
      {"a desync", desynced.Text(), "", 1, "desync: the replay"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "case.replay";
    std::ofstream(file) << c.text;
    const GameRun played = Game(dir, "--replay '" + file.string() + "' " + c.flags, "case");
    EXPECT_EQ(played.code, c.code) << c.what << "\n" << played.output;
    EXPECT_NE(played.output.find(c.says), std::string::npos) << c.what << "\n" << played.output;
  }
  // The desync's bug report, the last case's, carries the run.
  EXPECT_NE(Read(dir / "case.log").find("the run, to attach to the report:\nrunaway-replay 1\nversion " + version), std::string::npos) << Read(dir / "case.log");
}

// A replay holds no save: a run that started on one (the queue's second level here) starts
// otherwise when it plays, and says so rather than filing a bug.
TEST(ReplayRefusalTest, ARunStartedOnASavedGameIsNotTakenForABug) {
  TempFolder dir("replay-saved");
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  for (const char* tag : {"first", "second"}) ASSERT_EQ(Game(dir, "--autoplay --levels 1 --seed 3 --frames 20000" + data, tag).code, 0);
  const fs::path second = dir / "data" / "replays" / "run-00000002.replay";
  ASSERT_NE(Read(second).find("\nstore saved\n"), std::string::npos) << Read(second);
  const GameRun played = Game(dir, "--replay '" + second.string() + "'", "play");
  EXPECT_EQ(played.code, 1) << played.output;
  EXPECT_NE(played.output.find("its run started on a saved game, which a replay does not hold"), std::string::npos) << played.output;
  EXPECT_EQ(played.output.find("This is a bug"), std::string::npos) << played.output;
}
}  // namespace
