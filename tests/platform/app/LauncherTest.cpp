// The built game binary: flags, exit codes and the run report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "GameRun.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

TEST(GameBinary, HelpListsTheFlags) {
  GameRun r = RunGame("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--data-dir", "--headless", "--frames", "--autoplay", "--levels", "--layout", "--script", "--seed", "--screenshot",
                           "--report", "--audio-out", "--fullscreen", "--window", "--gles", "--capture", "--out"}) {
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
  }
}

TEST(GameBinary, BadFlagsExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* says;
  };
  for (Case c : {Case{"--frobnicate", "unknown flag '--frobnicate'"}, Case{"--frames -3", "bad value '-3' for --frames"},
                 Case{"--script /nonexistent/script.txt", "/nonexistent/script.txt: cannot open the file"},
                 Case{"--script /tmp", "/tmp: is a folder, not a file"}, Case{"--script /proc/self/mem", "/proc/self/mem: cannot be read"},
                 Case{"--capture a.json", "--capture needs --out"}, Case{"--out b.json", "--out needs --capture"},
                 Case{"--levels 0", "bad value '0' for --levels"}, Case{"--layout 30", "bad value '30' for --layout"}}) {
    GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST(GameBinary, CaptureWritesTheLayoutOfAnArrangementAndExits) {
  TempFolder dir;
  const fs::path assets = fs::path(TestPaths::BinaryDir()) / "assets";
  GameRun r = RunGame("--capture " + (assets / "arrangements/layout_00.json").string() + " --out " + (dir / "l.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto text = [](const fs::path& file) { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); };
  EXPECT_EQ(text(dir / "l.json"), text(assets / "layouts/layout_00.json"));

  r = RunGame("--capture " + (dir / "missing.json").string() + " --out " + (dir / "m.json").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("missing.json: cannot open the file"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "m.json"));
}

TEST(GameBinary, HeadlessRunWritesItsReport) {
  TempFolder dir;
  GameRun r = RunGame("--headless --frames 120 --data-dir " + dir.string() + " --report " + (dir / "r.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir / "r.json");
  auto report = nlohmann::json::parse(in);
  EXPECT_EQ(report["frames"], 120);
  EXPECT_EQ(report["exitReason"], "frames");
  EXPECT_NEAR(report["gameTime"].get<double>(), 2.0, 1e-3);
  EXPECT_TRUE(fs::exists(dir / "runaway.db"));
}

// A headless run opens no audio device; asked to, it records the mix instead, one frame's worth
// after every frame, and a recording it cannot write fails the run.
TEST(GameBinary, HeadlessRunsPlayNothingAndRecordTheMixWhenAsked) {
  const TempFolder dir("audio");
  GameRun r = RunGame("--headless --autoplay --frames 120 --data-dir " + dir.string(), "SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Audio:"), std::string::npos) << r.output;

  const fs::path wav = dir / "run.wav";
  r = RunGame("--autoplay --frames 120 --data-dir " + dir.string() + " --audio-out " + wav.string(), "SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Audio:"), std::string::npos) << r.output;
  std::ifstream in(wav, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44 bytes of header, then 120 frames of 800 mono 16-bit samples at 48 kHz.
  ASSERT_EQ(bytes.size(), 44u + 120u * 800u * 2u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  int loudest = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  }
  EXPECT_GT(loudest, 3000);  // the bot's tap starts the run and its music

  r = RunGame("--autoplay --frames 10 --data-dir " + dir.string() + " --audio-out " + (dir / "no/such/folder.wav").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("cannot write the recording " + (dir / "no/such/folder.wav").string()), std::string::npos) << r.output;
}

TEST(GameBinary, AScriptedQuitEndsTheRun) {
  TempFolder dir;
  { std::ofstream(dir / "s.txt") << "0.5 quit\n"; }
  GameRun r = RunGame("--headless --data-dir " + dir.string() + " --script " + (dir / "s.txt").string() + " --report " +
                  (dir / "r.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir / "r.json");
  auto report = nlohmann::json::parse(in);
  EXPECT_EQ(report["exitReason"], "quit");
  EXPECT_EQ(report["frames"], 31);  // frames start at 0, 1/60, ... the 31st is the first at 0.5 s
}

// A chosen layout plays at every level whoever plays: idle (a mouse player who has not pressed
// yet) or scripted, before and after a won level.
TEST(GameBinary, AChosenLayoutPlaysWithoutTheBot) {
  TempFolder dir;
  { std::ofstream(dir / "win.txt") << "0.5 key n\n1.0 quit\n"; }
  struct Case {
    std::string args;
    int results;
  };
  for (const Case& c : {Case{"--frames 30", 0}, Case{"--script " + (dir / "win.txt").string(), 1}}) {
    fs::remove_all(dir / "data");
    GameRun r = RunGame("--headless --layout 7 " + c.args + " --data-dir " + (dir / "data").string() + " --report " +
                        (dir / "r.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "r.json");
    auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["results"].size(), static_cast<size_t>(c.results)) << c.args;
    EXPECT_EQ(report["progress"]["currentLayout"], "layout_07") << c.args;
  }
}

// Only the player's own game writes the player's save: a scripted run, the bot or a chosen
// layout keep theirs in a temporary folder that is gone when they end.
TEST(GameBinary, ScriptedAndTrialRunsLeaveThePlayersSaveAlone) {
  TempFolder dir;
  { std::ofstream(dir / "s.txt") << "0.02 down 540 400\n"; }
  const fs::path save = dir / "home/runaway/runaway.db";
  struct Case {
    std::string flags;
    bool writesThePlayersSave;
  };
  for (const Case& c : {Case{"", true}, Case{"--script " + (dir / "s.txt").string(), false}, Case{"--layout 2", false},
                        Case{"--autoplay", false}}) {
    fs::remove_all(dir / "home");
    fs::remove_all(dir / "tmp");
    fs::create_directories(dir / "tmp");
    GameRun r = RunGame("--headless --frames 3 " + c.flags, "XDG_DATA_HOME=" + (dir / "home").string() + " XDG_STATE_HOME=" + (dir / "state").string() + " TMPDIR=" + (dir / "tmp").string());
    ASSERT_EQ(r.exitCode, 0) << c.flags << r.output;
    EXPECT_EQ(fs::exists(save), c.writesThePlayersSave) << c.flags;
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << c.flags << ": the temporary folder is removed";
  }
}

// The player's settings are the player's: a scripted run, the bot and a chosen layout neither
// read nor write them. The player's own run reports a malformed file, plays on the defaults,
// keeps the bad file as settings.json.bad beside a fresh one, and leaves the save alone.
TEST(GameBinary, OnlyThePlayersOwnRunReadsTheSettingsAndABadFileIsKeptAside) {
  TempFolder dir;
  { std::ofstream(dir / "s.txt") << "0.02 down 540 400\n0.10 up 540 400\n"; }
  const fs::path settings = dir / "config/runaway/settings.json", bad = settings.string() + ".bad";
  const std::string malformed = "{\"window\": {\"width\": 540,,}}";
  auto text = [](const fs::path& file) { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); };
  const std::string env = "XDG_CONFIG_HOME=" + (dir / "config").string() + " XDG_DATA_HOME=" + (dir / "home").string() + " XDG_STATE_HOME=" + (dir / "state").string();
  ASSERT_EQ(RunGame("--headless --frames 3", env).exitCode, 0);
  fs::create_directories(settings.parent_path());
  const std::string save = text(dir / "home/runaway/runaway.db");
  ASSERT_FALSE(save.empty());
  struct Case {
    std::string flags;
    bool read;
  };
  for (const Case& c : {Case{"--script " + (dir / "s.txt").string(), false}, Case{"--layout 2", false}, Case{"--autoplay", false}, Case{"", true}}) {
    fs::remove(bad);
    { std::ofstream(settings) << malformed; }
    GameRun r = RunGame("--headless --frames 3 " + c.flags, env);
    ASSERT_EQ(r.exitCode, 0) << c.flags << r.output;
    EXPECT_EQ(r.output.find(settings.string() + ":1:") != std::string::npos, c.read) << c.flags << r.output;
    EXPECT_EQ(fs::exists(bad), c.read) << c.flags;
    EXPECT_EQ(text(c.read ? bad : settings), malformed) << c.flags;
    if (c.read) {
      EXPECT_EQ(text(settings), "{}\n");
    } else {
      EXPECT_EQ(text(dir / "home/runaway/runaway.db"), save) << c.flags;
    }
  }
  EXPECT_NE(text(dir / "state/runaway/runaway.log").find("Progress saved"), std::string::npos) << "the player's own run saved as ever";
}

TEST(GameBinary, ShortFlagsAndTheEndOfTheFlags) {
  struct Case {
    const char* args;
    int exitCode;
    const char* says;
  };
  for (Case c : {Case{"-h", 0, "  -h, --help"}, Case{"-V", 0, "runaway 0.1.0 (commit "}, Case{"--version", 0, "(commit "},
                 Case{"-V --", 0, "(commit "}, Case{"-- --help", 2, "unexpected argument '--help' after --"},
                 Case{"-x", 2, "unknown flag '-x'"}}) {
    GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
  }
  // The commit is the one the build was made from, not a placeholder.
  EXPECT_EQ(RunGame("-V").output.find("(commit unknown"), std::string::npos);
}

// A run that cannot do what it was asked says why and fails, before it plays (or, for the
// screenshot, once the frame cannot be written).
TEST(GameBinary, ARunThatCannotDoWhatItWasAskedExitsNonZeroWithItsMessage) {
  const TempFolder dir("honest");
  { std::ofstream(dir / "file") << "not a folder"; }
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const fs::path sourceAssets = fs::path(__FILE__).parent_path() / "../../../assets";
  const std::string data = " --data-dir " + (dir / "data").string();
  struct Case {
    std::string env, args;
    int exitCode;
    std::string says;
  };
  const Case cases[] = {
      {"", "--headless --screenshot s.png" + data, 2, "--screenshot needs a window, so it cannot go with --headless"},
      // Asked for GLES, a run never falls back to desktop GL or to no window at all.
      {"MESA_GLES_VERSION_OVERRIDE=2.0", "--gles --frames 3" + data, 1, "cannot create an OpenGL ES 3.0 context"},
      {noDisplay, "--gles --frames 3" + data, 2, "no display found (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen), and --gles needs a window"},
      {noDisplay, "--frames 5 --screenshot s.png" + data, 2, "no display found (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen), and --screenshot needs a window"},
      // Nobody to play and nothing to end it: it would wait for ever.
      {noDisplay, "", 2, "so nobody can play. To run without a window give --headless with\n--frames N, --script FILE or --autoplay"},
      {noDisplay, "--layout 3", 2, "so nobody can play"},
      {"", "--frames 3 --screenshot /nonexistent/folder/s.png" + data, 1, "Cannot write the screenshot /nonexistent/folder/s.png (No such file or directory)"},
      {"RUNAWAY_ASSETS_DIR=/nonexistent/assets", "--headless --frames 3" + data, 1, "the assets folder /nonexistent/assets (RUNAWAY_ASSETS_DIR) is not a folder"},
      // The source folder lacks what the build bakes and copies.
      {"RUNAWAY_ASSETS_DIR=" + sourceAssets.lexically_normal().string(), "--headless --frames 3" + data, 1, "has no anim/index.json"},
      {"", "--headless --frames 3 --data-dir " + (dir / "file").string(), 1, "the data folder " + (dir / "file").string() + " cannot be used: it is a file, not a folder"},
      {"", "--headless --frames 3 --data-dir " + (dir / "file/save").string(), 1, "cannot be used: it cannot be created (Not a directory)"},
      {"XDG_DATA_HOME=" + (dir / "file").string() + " XDG_STATE_HOME=" + (dir / "state").string(), "--headless --frames 3", 1,
       "cannot be used: it cannot be created (Not a directory)"},
      {"XDG_DATA_HOME=" + (dir / "data").string() + " XDG_STATE_HOME=" + (dir / "file").string(), "--headless --frames 3", 1,
       "the log folder " + (dir / "file/runaway").string() + " cannot be used"},
      // No home: the current folder is no place of the player's own.
      {"-u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME", "--headless --frames 3", 1, "there is no folder for the save and the log;\ngive one with --data-dir DIR"},
      {"", "--log-level loud --frames 3" + data, 2, "bad value 'loud' for --log-level: expected debug, info, warning or error"},
  };
  for (const Case& c : cases) {
    GameRun r = RunGame(c.args, c.env);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.env << " " << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.env << " " << c.args << ": " << r.output;
    // A failed start leaves nothing behind, not even what a driver that made no context allocated.
    EXPECT_EQ(r.output.find("LeakSanitizer"), std::string::npos) << c.env << " " << c.args << ": " << r.output;
  }
}

// The log of a run stays in the data folder for a bug report, each line with its time and level;
// the earlier runs' logs move along to .1, .2 and .3, so a crash's log outlives the restart.
TEST(GameBinary, EachRunHasALogOfItsOwnAndTheEarlierRunsAreKept) {
  const TempFolder dir("log");
  const fs::path log = dir / "runaway.log";
  auto text = [](const fs::path& file) { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); };
  for (const char* older : {"", ".1", ".2", ".3"}) std::ofstream(log.string() + older) << "the run before" << older << "\n";
  GameRun r = RunGame("--headless --frames 30 --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(text(log.string() + ".1"), "the run before\n");
  EXPECT_EQ(text(log.string() + ".2"), "the run before.1\n");
  EXPECT_EQ(text(log.string() + ".3"), "the run before.2\n");
  EXPECT_FALSE(fs::exists(log.string() + ".4"));
  const std::string current = text(log);
  EXPECT_EQ(current.find("the run before"), std::string::npos);
  ASSERT_NE(current.find("[info] Progress saved"), std::string::npos) << current;
  // Every line is what the run printed, after its time.
  const std::regex stamped(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (\[\w+\] .*)$)");
  std::stringstream lines(current);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(std::regex_match(line, m, stamped)) << line;
    EXPECT_NE(r.output.find(m[1].str()), std::string::npos) << line;
  }
  // -q keeps the terminal to errors; the file keeps the rest.
  GameRun quiet = RunGame("-q --headless --frames 30 --data-dir " + dir.string());
  EXPECT_EQ(quiet.output, "");
  EXPECT_NE(text(log).find("[info] Progress saved"), std::string::npos);
  // A missing service key is a developer's business.
  EXPECT_EQ(r.output.find("no app id set"), std::string::npos);
  EXPECT_NE(RunGame("--log-level debug --headless --frames 3 --data-dir " + dir.string()).output.find("[debug] Social: no app id set"), std::string::npos);
}
