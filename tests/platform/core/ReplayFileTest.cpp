// The replay's file and the recording of the input it holds: what the recorder writes feeds
// each event to the step that saw it, and a replay that is not one, is another version's, was
// changed or reads wrong is refused with where and why.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/ReplayFile.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"

namespace {
constexpr double kStep = 1.0 / 60.0;

// The step a script applies an event to: the first that starts at or after its time.
long StepOf(double time) {
  long k = static_cast<long>(std::floor(time / kStep)) - 1;
  while (k * kStep < time - 1e-9) ++k;
  return k;
}

std::vector<InputEvent> ReadBack(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, "rec", error);
  EXPECT_TRUE(script) << error;
  return script ? script->events() : std::vector<InputEvent>();
}
}  // namespace

TEST(InputRecorderTest, KeepsWhatEachStepSeesAndNoMore) {
  Input::Reset();
  InputRecorder::Start();
  // Step 3: a press and a drag of which the step sees only the end.
  Input::PointerDown(10, 20);
  Input::PointerMove(11, 20);
  Input::PointerMove(12.5f, 20);
  InputRecorder::Stamp(3 * kStep);
  // Step 4: a move to where the pointer is, a key's repeat; each touch move is kept, as the
  // touch's delta shows the last one only.
  Input::PointerMove(12.5f, 20);
  Input::KeyDown(KeyCode::Left);
  Input::KeyDown(KeyCode::Left);
  Input::TouchDown(1, 100, 100);
  Input::TouchMove(1, 110, 100);
  Input::TouchMove(1, 120, 100);
  InputRecorder::Stamp(4 * kStep);
  Input::KeyUp(KeyCode::Left);
  Input::PointerMove(1e-7f, -0.1f);
  InputRecorder::Stamp(5 * kStep);
  InputRecorder::Stop();
  Input::Reset();

  using K = InputEvent::Kind;
  struct Want {
    K kind;
    long step;
    float x;
  };
  const std::vector<Want> want = {{K::Down, 3, 10},      {K::Move, 3, 12.5f},     {K::KeyDown, 4, 0},  {K::TouchDown, 4, 100},
                                  {K::TouchMove, 4, 110}, {K::TouchMove, 4, 120}, {K::KeyUp, 5, 0},    {K::Move, 5, 1e-7f}};
  const std::vector<InputEvent> got = ReadBack(InputRecorder::ScriptText());
  ASSERT_EQ(got.size(), want.size()) << InputRecorder::ScriptText();
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_EQ(StepOf(got[i].time), want[i].step) << i;
    EXPECT_EQ(got[i].x, want[i].x) << i;
  }
  EXPECT_EQ(got.back().y, -0.1f);
  EXPECT_EQ(got[2].key, KeyCode::Left);
}

TEST(InputRecorderTest, EveryStepsTimeReadsBackOnThatStep) {
  // Rounded to the nearest microsecond, 1/60 s and its multiples would land a step late.
  for (long step : {1L, 3L, 7L, 59L, 61L, 12345L, 215999L}) {
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    e.time = static_cast<double>(step) * kStep;
    const std::vector<InputEvent> got = ReadBack(InputRecorder::Line(e) + "\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(StepOf(got[0].time), step) << InputRecorder::Line(e);
  }
}

namespace {
ReplayFile Sample() {
  ReplayFile r;
  r.version = "1.0 (commit abc)";
  r.seed = 4000000000u;
  r.flags = "--layout 8";
  r.scripted = true;
  r.freshStore = false;
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.result = {2, "Fail", 1234, {0.5f, 2.0f, 153.2148f}};
  r.input = "0.5 down 270 480\n0.6 key-down left\n";
  return r;
}
}  // namespace

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
  const ReplayFile r = Sample();
  std::string error;
  auto back = ReplayFile::Parse(r.Text(), "a.replay", r.version, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Text(), r.Text());
  EXPECT_EQ(back->result, r.result);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->flags, r.flags);
  EXPECT_TRUE(back->scripted);
  EXPECT_FALSE(back->freshStore);
  EXPECT_EQ(back->screenHeight, 960);
  ASSERT_EQ(back->script.events().size(), 2u);
  EXPECT_EQ(back->script.events()[1].kind, InputEvent::Kind::KeyDown);
}

TEST(ReplayFileTest, RefusesWhatItCannotPlayWithWhereAndWhy) {
  auto replace = [](std::string text, const std::string& from, const std::string& to) { return text.replace(text.find(from), from.size(), to); };
  const std::string good = Sample().Text();
  ReplayFile badResult = Sample();
  badResult.result.outcome = "Draw";
  ReplayFile badInput = Sample();
  badInput.input += "0.7 jump 1 2\n";
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"not a replay", "0.5 down 1 2\n", "a.replay:1: not a replay"},
      {"another version", replace(good, "1.0 (commit abc)", "0.9 (commit def)"),
       "a.replay: recorded by runaway 0.9 (commit def), and this is runaway 1.0 (commit abc)"},
      {"an event changed", replace(good, "270 480", "270 481"), "a.replay:3: the checksum does not match"},
      {"a result changed", replace(good, "1234", "1235"), "a.replay:3: the checksum does not match"},
      {"cut short", good.substr(0, good.find("screen")), "a.replay:8: the replay ends inside its header"},
      {"a bad result", badResult.Text(), "a.replay:9: expected 'result INDEX"},
      {"a bad event", badInput.Text(), "a.replay:12: unknown action 'jump'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(c.text, "a.replay", "1.0 (commit abc)", error)) << c.what;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
  }
}

TEST(InputRecorderTest, ALongSessionStopsRecordingInsteadOfGrowingWithoutEnd) {
  Input::Reset();
  InputRecorder::Start();
  for (size_t i = 0; i < InputRecorder::kMaxEvents; ++i) {
    Input::PointerMove(static_cast<float>(i % 2), 0);
    InputRecorder::Stamp(static_cast<double>(i) * kStep);
  }
  EXPECT_TRUE(InputRecorder::full());
  EXPECT_TRUE(InputRecorder::events().empty());
  Input::PointerMove(5, 5);
  InputRecorder::Stamp(1e5);
  EXPECT_TRUE(InputRecorder::events().empty());
  InputRecorder::Stop();
  Input::Reset();
}
