// Timed steps on the wall clock (manual and real) and frame routines on game time.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include "framework/Timer.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WorkQueue.h"

using TavoSDK::TavoCoroutine;
using TavoSDK::Timer;

// A handle outside a shared_ptr could not keep itself alive while its step waits.
static_assert(!std::is_constructible_v<TavoCoroutine, float> && !std::is_copy_constructible_v<TavoCoroutine> &&
              !std::is_move_constructible_v<TavoCoroutine>);

namespace {
// Game time handed to one frame; the tests move the wall clock separately, so the two kinds of
// time can run apart.
constexpr float kFrame = 1.0f / 60.0f;

// StartRoutine is called on a component, so the frame routines need some Behaviour attached to a
// GameObject; this one adds nothing of its own.
class Host : public Behaviour {};

class TimedSteps : public ::testing::Test {
 protected:
  void SetUp() override { Delay::UseClock(&clock); }
  // The clock is a member of the fixture, so Delay has to let go of it before the fixture is
  // destroyed.
  void TearDown() override { Delay::UseClock(nullptr); }
  // Moves the wall clock and runs the frame that drains the main queue.
  void Wait(double seconds) {
    // The clock moves first so that a wait ending now is already over when the frame drains the
    // queue; the other way round, the step would act one frame later.
    clock.Advance(seconds);
    engine.RunFrame(kFrame);
  }
  ManualClock clock;
  Engine engine;
  int runs = 0;
  std::function<void()> count = [this] { ++runs; };
};
}  // namespace

TEST_F(TimedSteps, AZeroWaitActsBeforeRunAfterReturns) {
  auto handle = Timer::RunAfter(0.0f, count);
  EXPECT_EQ(runs, 1);
  // A step that has already acted still returns a handle, so null is left to mean that nothing was
  // started.
  EXPECT_NE(handle, nullptr);
  // Under a millisecond is no wait for the platform delay either.
  Timer::RunAfter(0.0004f, count);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimedSteps, ActsOnTheMainThreadOnceTheWaitIsOver) {
  std::thread::id ranOn;
  Timer::RunAfter(2.0f, [&] {
    ++runs;
    ranOn = std::this_thread::get_id();
  });
  // The first frame comes 1 ms short of the 2 s wait. The next Wait brings the clock to 2.0 s, and
  // reaching the duration is enough; it need not be passed.
  Wait(1.999);
  EXPECT_EQ(runs, 0);
  Wait(0.001);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  Wait(5.0);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimedSteps, StoppingEndsEveryStepOfTheHandleSilently) {
  struct Case {
    const char* name;
    double stopAfter;  // wall-clock seconds into a 3 s wait
  };
  // The last case stops after the wait is over but before the frame drains the continuation.
  for (Case c : {Case{"during the wait", 1.0}, Case{"between the wait and the drain", 3.0}}) {
    runs = 0;
    LogCapture log;
    auto handle = TavoCoroutine::Create(3.0f);
    handle->Run(count);
    handle->Run(count);
    // Only the clock moves here, with no frame. At 3.0 s the wait is over but its callback has not
    // run, and Stop must still hold it back.
    clock.Advance(c.stopAfter);
    handle->Stop();
    // A second Stop on the same handle must do nothing, and must not log either.
    handle->Stop();
    Wait(5.0);
    EXPECT_EQ(runs, 0) << c.name;
    EXPECT_TRUE(log.Lines().empty()) << c.name;

    handle->Run(count);
    Wait(5.0);
    EXPECT_EQ(runs, 0) << c.name << ": a stopped handle never acts again";
  }
}

TEST_F(TimedSteps, TwoRunsOnOneHandleBothActAfterTheSameDuration) {
  auto handle = Timer::RunAfter(1.0f, count);
  // RunAfter has already started one wait on this handle. The second takes its duration from the
  // handle, and as the clock has not moved in between, both are due at 1.0 s.
  handle->Run(count);
  Wait(1.0);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimedSteps, TheValueFormPassesItsValue) {
  std::string got;
  Timer::RunAfter<std::string>(0.5f, [&](std::string s) { got = s; }, "chest");
  Wait(0.5);
  EXPECT_EQ(got, "chest");
}

TEST_F(TimedSteps, WallClockStepsIgnoreGamePauseWhileFrameRoutinesStop) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int routineRuns = 0;
  Timer::RunAfter(3.0f, count);
  host->StartRoutine(Timer::TimeSteps(3.0f, [&] { ++routineRuns; }));
  Time::timeScale = 0.0f;
  // 200 frames of 1/60 s move the wall clock by about 3.33 s, past the 3 s step, while a time
  // scale of 0 keeps game time still for the routine.
  for (int i = 0; i < 200; ++i) {
    clock.Advance(kFrame);
    engine.RunFrame(kFrame);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(routineRuns, 0);
}

TEST_F(TimedSteps, FailuresReachTheLogAndLeaveOtherStepsAlone) {
  LogCapture log;
  auto throwing = Timer::RunAfter(1.0f, [] { throw std::runtime_error("chest lid jammed"); });
  Timer::RunAfter(1.0f, count);
  auto negative = Timer::RunAfter(-1.0f, count);
  Wait(1.0);
  engine.RunFrame(kFrame);
  // Only the valid step counts: the negative duration is refused with an error instead of being
  // treated as no wait.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "chest lid jammed"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "rejected a duration of -1"));
  // Stopping a handle whose step has already thrown must be harmless.
  throwing->Stop();
}

TEST(TimedStepsOutsideTheGame, RunAfterStartsNothingWhenTheGameIsNotRunning) {
  int runs = 0;
  // No Engine exists in this test, which is why it does not use the fixture. Even a zero wait,
  // which would otherwise act inside the call, is refused, and the caller gets null.
  EXPECT_EQ(Timer::RunAfter(0.0f, [&] { ++runs; }), nullptr);
  EXPECT_EQ(runs, 0);
}

TEST(TimedStepsOnTheRealClock, FireAfterTheirWallClockTime) {
  Engine engine;
  bool fired = false;
  // Taken before the step starts, so the time measured cannot come out shorter than the wait
  // itself.
  auto start = std::chrono::steady_clock::now();
  Timer::RunAfter(0.05f, [&] { fired = true; });
  // The limit only catches a hang: a busy machine may take its time to wake the timer thread.
  while (!fired && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    engine.RunFrame(kFrame);
  }
  EXPECT_TRUE(fired) << "waited a minute of frames for a 50 ms timed step";
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(FrameRoutineSteps, StepPastTheTotalOnceThenComplete) {
  Engine engine;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> calls;
  host->StartRoutine(Timer::TimeSteps(
      1.0f, 0.25f, [&] { calls.push_back("start"); }, [&](float t) { calls.push_back(std::to_string(t).substr(0, 4)); },
      [&] { calls.push_back("complete"); }));
  for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);
  // The update at 1.00 only equals the total and does not exceed it, so one more step to 1.25
  // follows before completion. The 120 frames give 2 s, enough for all five steps.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "0.25", "0.50", "0.75", "1.00", "1.25", "complete"}));
}

TEST(FrameRoutineSteps, EdgeTotalsAndStepsAndNullCallbacks) {
  Engine engine;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int updates = 0;
  bool completed = false;
  host->StartRoutine(Timer::TimeSteps(-1.0f, 0.25f, nullptr, [&](float) { ++updates; }, [&] { completed = true; }));
  EXPECT_TRUE(completed) << "a negative total completes on the first resume";
  EXPECT_EQ(updates, 0);

  RoutineHandle endless = host->StartRoutine(Timer::TimeSteps(0.0f, 0.0f, nullptr, [&](float) { ++updates; }, nullptr));
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  // One update comes from StartRoutine, which runs the routine up to its first wait, and ten from
  // the frames. With total and step both 0 the time never passes the total, so only StopRoutine
  // ends it.
  EXPECT_EQ(updates, 11) << "a zero step updates once per frame";
  host->StopRoutine(endless);
  engine.RunFrame(kFrame);
  EXPECT_EQ(updates, 11);

  host->StartRoutine(Timer::TimeSteps(0.1f, 0.05f, nullptr, nullptr, nullptr));
  for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
  // Null callbacks are skipped and the routine still ends: 20 frames are about 0.33 s, and steps
  // of 0.05 s pass 0.1 s well before that.
  EXPECT_EQ(engine.routineCount(), 0);
}

TEST(FrameRoutineSteps, SingleWaitsCallBackWithTheirData) {
  Engine engine;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int gotInt = 0;
  std::string gotText;
  host->StartRoutine(Timer::TimeSteps(0.5f, [&](int v) { gotInt = v; }, 7));
  host->StartRoutine(Timer::TimeSteps<std::string>(0.5f, [&](std::string v) { gotText = v; }, "toast"));
  // 29 frames make about 0.483 s, just short of the 0.5 s wait. Three more make about 0.533 s,
  // which leaves room for rounding in the summed frame times.
  for (int i = 0; i < 29; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(gotInt, 0);
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(gotInt, 7);
  EXPECT_EQ(gotText, "toast");
}
