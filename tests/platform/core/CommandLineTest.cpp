// The game's flags and the input script format.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/input/InputScript.h"

TEST(CommandLineFlags, GoodFlagsParse) {
  std::string error;
  auto o = CommandLine::Parse({"--headless", "--frames", "120", "--seed=7", "--window", "720x1280", "--data-dir", "/tmp/d",
                               "--no-pause-on-blur", "--layout", "29"},
                              error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->seed.value(), 7u);
  EXPECT_EQ(o->windowWidth, 720);
  EXPECT_EQ(o->windowHeight, 1280);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_FALSE(o->pauseOnBlur);
  EXPECT_EQ(o->layout, 29);
}

TEST(CommandLineFlags, BadFlagsAndValuesNameWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown flag '--frobnicate'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12x"}, "bad value '12x' for --frames"},
      {{"--layout", "30"}, "bad value '30' for --layout"},
      {{"--seed", "-1"}, "bad value '-1' for --seed"},
      {{"--window", "540"}, "bad value '540' for --window"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--report", ""}, "bad value '' for --report"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
  }
}

TEST(InputScripts, ParseEventsInTimeOrder) {
  std::string error;
  auto s = InputScript::Parse("# a tap, then a drag\n0.5 down 270 480\n0.6 move 300 480 # right\n1 up 300 480\n"
                              "1.5 touch-down 3 10 20\n2 key space\n2 focus off\n3 quit\n",
                              "t", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->events().size(), 7u);
  EXPECT_EQ(s->events()[3].finger, 3);
  EXPECT_EQ(s->events()[4].key, KeyCode::Space);
  EXPECT_FALSE(s->events()[5].flag);

  Input::Reset();
  s->ApplyDue(0.5);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 270.0f);
  Input::BeginFrame();
  s->ApplyDue(1.0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  auto rest = s->ApplyDue(10.0);
  EXPECT_EQ(rest.size(), 2u);  // focus and quit are the application's
  EXPECT_TRUE(s->finished());
}

TEST(InputScripts, ErrorsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.5 down 1", "t:1: down needs x and y"},
      {"1 up 0 0\n0.5 down 0 0", "t:2: times must not go backwards"},
      {"x down 0 0", "t:1: bad time 'x'"},
      {"1 jump", "t:1: unknown action 'jump'"},
      {"1 key hyperspace", "t:1: unknown key 'hyperspace'"},
      {"1 focus maybe", "t:1: focus needs on or off"},
      {"1 down 0 0 0", "t:1: unexpected '0'"},
  };
  for (auto [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "t", error));
    EXPECT_EQ(error, expected);
  }
}

TEST(InputScripts, ATouchAlsoDrivesThePrimaryPointerOnce) {
  Input::Reset();
  Input::TouchDown(1, 100, 200);
  Input::TouchDown(2, 500, 600);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
  Input::BeginFrame();
  Input::TouchMove(2, 550, 600);  // not the primary finger
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
  Input::TouchUp(1, 120, 200);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}
