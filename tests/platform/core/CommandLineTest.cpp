// The game's flags and the input script format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/CommandLine.h"
#include "platform/input/InputScript.h"
#include "TempFolder.h"

TEST(CommandLineFlags, GoodFlagsParse) {
  std::string error;
  // A value may follow its flag as the next argument or be joined to it with '=', as in --seed=7.
  auto o = CommandLine().Parse({"--headless", "--frames", "120", "--seed=7", "--window", "720x1280", "--data-dir", "/tmp/d",
                                "--no-pause-on-blur"},
                               error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->seed.value(), 7u);
  EXPECT_EQ(o->windowWidth, 720);
  EXPECT_EQ(o->windowHeight, 1280);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_FALSE(o->pauseOnBlur);
}

TEST(CommandLineFlags, BadFlagsAndValuesNameWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // Values must be used up whole, so '12x' is refused rather than read as 12. The last case shows
  // a huge value cut to 60 characters and dots, which also keeps its escape byte out of the
  // message.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown flag '--frobnicate'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12x"}, "bad value '12x' for --frames"},
      {{"--seed", "-1"}, "bad value '-1' for --seed"},
      {{"--window", "540"}, "bad value '540' for --window"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--report", ""}, "bad value '' for --report"},
      {{"--gles", "--headless"}, "--gles needs a window, so it cannot go with --headless"},
      {{"--gles", "--audio-out", "a.wav"}, "--gles needs a window, so it cannot go with --audio-out"},
      // The game's flags are the game's: the engine alone knows none of them.
      {{"--autoplay"}, "unknown flag '--autoplay'"},
      {{"--layout", "3"}, "unknown flag '--layout'"},
      {{"--frames", std::string(5000, '7') + "\x1b"}, "bad value '" + std::string(60, '7') + "...' for --frames"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine().Parse(c.args, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLineFlags, SettingsMustNameAFileThatExists) {
  const TempFolder dir;
  const std::string file = (dir / "settings.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // parser looks for it.
  std::ofstream(file) << "{}";
  struct Case {
    std::string value;
    std::string settings;  // empty: refused
  };
  // The folder exists as a path but is refused with the same words as the missing file: existing
  // is not enough.
  for (const Case& c : {Case{file, file}, Case{file + ".missing", ""}, Case{dir.string(), ""}}) {
    std::string error;
    auto o = CommandLine().Parse({"--settings", c.value}, error);
    EXPECT_EQ(o.has_value(), !c.settings.empty()) << c.value;
    if (o) {
      EXPECT_EQ(o->settings, c.settings);
    } else {
      EXPECT_NE(error.find("' for --settings: expected a settings file that exists"), std::string::npos) << error;
    }
  }
}

TEST(CommandLineFlags, AGameAddsFlagsWithTheirHelpAndChecks) {
  CommandLine flags;
  int level = -1;
  bool bot = false;
  // An empty value name makes the flag a switch. The function stores the setting and returns
  // whether the value was accepted, so the assignment serves as both.
  flags.Add({"--bot", "", "let the bot play", "", [&bot](const std::string&) { return bot = true; }});
  // The fourth text is what a refusal quotes after 'expected'. The level is stored only once
  // ParseInt has accepted it, so the 12 tried below leaves it at -1.
  flags.Add({"--level", "K", "play level K\nof the queue", "a level from 0 to 9", [&level](const std::string& v) {
               long long n = 0;
               if (!CommandLine::ParseInt(v, 0, 9, n)) return false;
               level = static_cast<int>(n);
               return true;
             }});
  // An empty string means the check passed; any other text becomes the error. It has to run after
  // all flags are read: in the good parse below --level=4 comes before --bot, and a check made in
  // between would refuse it.
  flags.AddCheck([&] { return level >= 0 && !bot ? std::string("--level needs --bot") : std::string(); });
  // Help starts after 22 characters, and a line break inside the help text continues at that same
  // column.
  EXPECT_NE(flags.Usage().find("  --bot               let the bot play\n"), std::string::npos) << flags.Usage();
  EXPECT_NE(flags.Usage().find("  --level K           play level K\n                      of the queue\n"), std::string::npos);
  EXPECT_NE(flags.Usage().find("  --frames N          stop after N frames of the game's time"), std::string::npos);

  std::string error;
  EXPECT_FALSE(flags.Parse({"--level", "12"}, error));
  EXPECT_EQ(error, "bad value '12' for --level: expected a level from 0 to 9");
  // Checks run even when no arguments are given, and their text is returned as it is, without a
  // prefix.
  CommandLine unchecked;
  unchecked.AddCheck([] { return std::string("--level needs --bot"); });
  EXPECT_FALSE(unchecked.Parse({}, error));
  EXPECT_EQ(error, "--level needs --bot");

  auto o = flags.Parse({"--level=4", "--bot", "--headless"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(level, 4);
  EXPECT_TRUE(bot);
  EXPECT_TRUE(o->headless);
}

TEST(InputScripts, ParseEventsInTimeOrder) {
  std::string error;
  auto s = InputScript::Parse("# a tap, then a drag\n0.5 down 270 480\n0.6 move 300 480 # right\n1 up 300 480\n"
                              "1.5 touch-down 3 10 20\n2 key space\n2 focus off\n3 quit\n",
                              "t", error);
  ASSERT_TRUE(s) << error;
  // Eight lines give seven events: the comment line counts for nothing, and '# right' is cut off
  // the move. The two events at time 2 are allowed, since times may repeat but not go back.
  ASSERT_EQ(s->events().size(), 7u);
  EXPECT_EQ(s->events()[3].finger, 3);
  EXPECT_EQ(s->events()[4].key, KeyCode::Space);
  EXPECT_FALSE(s->events()[5].flag);

  // Input is shared by the whole process, so anything an earlier test left pressed must be cleared
  // first.
  Input::Reset();
  // The time is inclusive: the press at 0.5 is applied and the move at 0.6 waits.
  s->ApplyDue(0.5);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 270.0f);
  // A press or release is reported for one frame only. Without this call the press from the step
  // before would still show beside the release.
  Input::BeginFrame();
  s->ApplyDue(1.0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Four events are left. The touch and the key go to Input, and only the two it cannot take are
  // handed back.
  auto rest = s->ApplyDue(10.0);
  EXPECT_EQ(rest.size(), 2u);  // focus and quit are the application's
  EXPECT_TRUE(s->finished());
}

TEST(InputScripts, ErrorsNameTheLineAndQuoteTheBadTokenShortAndPrintable) {
  const std::string kTime = "expected seconds as a plain decimal from 0 to 86400";
  // Messages are compared whole, in the form name, line, reason, where 't' is the name passed to
  // Parse. The last script gives its length because a plain literal would end at the NUL; its
  // control bytes must come back as visible escapes.
  const std::pair<std::string, std::string> cases[] = {
      {"0.5 down 1", "t:1: down needs x and y"},
      {"1 up 0 0\n0.5 down 0 0", "t:2: times must not go backwards"},
      {"x down 0 0", "t:1: bad time 'x': " + kTime},
      // Times from_chars or stod would take: none is plain decimal seconds within a day.
      {"nan down 0 0\n1 up 0 0", "t:1: bad time 'nan': " + kTime},
      {"inf down 0 0", "t:1: bad time 'inf': " + kTime},
      {"1e308 down 0 0", "t:1: bad time '1e308': " + kTime},
      {"0x10 down 0 0", "t:1: bad time '0x10': " + kTime},
      {"+1 down 0 0", "t:1: bad time '+1': " + kTime},
      {"-0 down 0 0", "t:1: bad time '-0': " + kTime},
      {"86400.5 quit", "t:1: bad time '86400.5': " + kTime},
      {"1 down nan 0", "t:1: bad position 'nan' for down: expected pixels as a plain decimal"},
      {"1 move 0 1e9", "t:1: bad position '1e9' for move: expected pixels as a plain decimal"},
      {"1 touch-down -1 0 0", "t:1: bad finger id '-1' for touch-down: expected a whole number"},
      {"1 jump", "t:1: unknown action 'jump'"},
      {"1 key hyperspace", "t:1: unknown key 'hyperspace'"},
      {"1 focus maybe", "t:1: focus needs on or off"},
      {"1 down 0 0 0", "t:1: unexpected '0'"},
      {"1 quit\n2 " + std::string(1 << 20, 'x'), "t:2: unknown action 'xxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {std::string("1 ke\x01y\0 space", 13), "t:1: unknown action 'ke\\x01y\\x00'"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "t", error));
    EXPECT_EQ(error, expected);
  }
  std::string error;
  // The accepted edges: a position may be negative or lack its leading digit, a time may end in a
  // point, and 86400 itself is still in range while 86400.5 above is not.
  auto s = InputScript::Parse("0 down -20.5 .5\n3. up 1080 1920\n86400 quit\n", "t", error);
  ASSERT_TRUE(s) << error;
  EXPECT_FLOAT_EQ(s->events()[0].x, -20.5f);
  EXPECT_DOUBLE_EQ(s->events()[1].time, 3.0);
}

TEST(InputScripts, AFileThatIsNotTextIsRefusedByName) {
  const TempFolder dir;
  std::ofstream(dir / "nul.txt") << std::string("1 quit\n2 q\0it\n", 15);
  // /proc/self/mem opens but fails on the first read, as nothing is mapped at address 0, so it
  // reaches the read error and not the open error that the missing file gives.
  const std::pair<std::string, std::string> cases[] = {
      {dir.string(), ": is a folder, not a file"},
      {"/proc/self/mem", ": cannot be read"},
      {(dir / "nul.txt").string(), ": not a text file (a NUL byte on line 2)"},
      {(dir / "missing.txt").string(), ": cannot open the file"},
  };
  for (const auto& [path, says] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, error)) << path;
    EXPECT_EQ(error, path + says);
  }
}

TEST(InputScripts, ATouchAlsoDrivesThePrimaryPointerOnce) {
  Input::Reset();
  // The first finger down becomes the primary one and drives the mouse; the second adds a touch
  // but leaves the pointer at 100.
  Input::TouchDown(1, 100, 200);
  Input::TouchDown(2, 500, 600);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
  Input::BeginFrame();
  Input::TouchMove(2, 550, 600);  // not the primary finger
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
  // Lifting the primary finger releases the button even though the other finger is still down.
  Input::TouchUp(1, 120, 200);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  // GetTouch takes a position in the list, not a finger id: finger 2 is now at 0. Its move
  // belonged to the frame before, so the new frame finds it stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}
