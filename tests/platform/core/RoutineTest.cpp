// Frame routines: first step at once, resumption order, waits in game and real time, stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Time.h"

using ::testing::ElementsAre;

namespace {
// Starts coroutines on a component and tells from the strings they push, or the flags they set,
// when each one resumed. StartRoutine runs the body up to its first wait at once, and RunFrame
// then resumes the routines whose wait is over. The component that starts a routine owns it, so
// the routine ends with its object's deactivation or destruction, and routineCount() falls to zero
// once none are left. Runner adds nothing to Behaviour and only serves as that owner.
struct Runner : Behaviour {};

// With a count of 2 this pushes name0 at the start, name1 one frame later and name-end after the
// second. The name is taken by value so that the coroutine keeps its own copy across waits; out is
// a reference, so the vector must outlive the routine.
Routine Steps(std::vector<std::string>& out, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  out.push_back(name + "-end");
}
}  // namespace

TEST(Routines, FirstStepRunsAtOnceAndRoutinesResumeInStartOrder) {
  std::vector<std::string> out;
  Engine engine;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartRoutine(Steps(out, "a", 2));
  r->StartRoutine(Steps(out, "b", 2));
  EXPECT_THAT(out, ElementsAre("a0", "b0"));
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_THAT(out, ElementsAre("a0", "b0", "a1", "b1", "a-end", "b-end"));
  EXPECT_EQ(engine.routineCount(), 0);
}

TEST(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  std::vector<std::string> out;
  Engine engine;
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  r->StartRoutine(Steps(out, "a", 5));
  // Deactivation ends the routine for good: switching the object on again does not resume it, so
  // a1 never appears.
  go->SetActive(false);
  go->SetActive(true);
  engine.RunFrame(kFrame);
  EXPECT_THAT(out, ElementsAre("a0"));

  r->StartRoutine(Steps(out, "b", 5));
  Object::Destroy(go);
  engine.RunFrame(kFrame);  // the object lives to the end of this frame
  engine.RunFrame(kFrame);
  // b1 comes from the frame that ends with the object's destruction; the frame after has nothing
  // to resume.
  EXPECT_THAT(out, ElementsAre("a0", "b0", "b1"));
  EXPECT_EQ(engine.routineCount(), 0);
}

TEST(Routines, StopRoutineEndsOneAndARoutineMayStopItself) {
  std::vector<std::string> out;
  Engine engine;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  RoutineHandle a = r->StartRoutine(Steps(out, "a", 5));
  r->StartRoutine(Steps(out, "b", 1));
  r->StopRoutine(a);
  engine.RunFrame(kFrame);
  EXPECT_THAT(out, ElementsAre("a0", "b0", "b-end"));

  // Captured by reference because the handle exists only once StartRoutine returns. The body reads
  // it after its first wait, when it has been assigned.
  RoutineHandle self;
  // The closure is a named local because a coroutine lambda reads its captures through the closure
  // object; a temporary would be gone by the first resumption.
  auto selfStopping = [&]() -> Routine {
    out.push_back("s0");
    co_await NextFrame{};
    r->StopRoutine(self);
    co_await NextFrame{};
    out.push_back("never");
  };
  self = r->StartRoutine(selfStopping());
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(out.back(), "s0");
  EXPECT_EQ(engine.routineCount(), 0);
}

TEST(Routines, GameTimeWaitsStopWithTimeScaleWhileRealTimeGoesOn) {
  Engine engine;
  bool gameDone = false, realDone = false;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto game = [&]() -> Routine {
    co_await Seconds{0.5f};
    gameDone = true;
  };
  auto real = [&]() -> Routine {
    co_await RealSeconds{0.5f};
    realDone = true;
  };
  r->StartRoutine(game());
  r->StartRoutine(real());
  Time::timeScale = 0.0f;
  // 40 frames make about 0.67 s of real time but no game time at scale 0, so only the real wait of
  // 0.5 s ends. The same number at scale 1 then ends the other.
  for (int i = 0; i < 40; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(realDone);
  Time::timeScale = 1.0f;
  for (int i = 0; i < 40; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(gameDone);
}

TEST(Routines, SecondsWaitResumesOnTheFirstFramePastItsTime) {
  Engine engine;
  // No frame has this number, so a routine that never resumed is told apart.
  int resumedOnFrame = -1;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto wait = [&]() -> Routine {
    co_await Seconds{0.1f};
    resumedOnFrame = Time::frameCount;
  };
  r->StartRoutine(wait());
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.025f);
  // Frames start at 0, 0.025, 0.05, 0.075, 0.1: the fifth frame is the first at 0.1 s.
  EXPECT_EQ(resumedOnFrame, 5);
}

TEST(Routines, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<std::string> out;
  Engine engine;
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto outer = [&]() -> Routine {
    out.push_back("outer-start");
    co_await Steps(out, "inner", 2);
    out.push_back("outer-end");
  };
  r->StartRoutine(outer());
  // The inner routine needs two frames for its two waits; the spare ones leave open on which frame
  // the outer routine goes on.
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_THAT(out, ElementsAre("outer-start", "inner0", "inner1", "inner-end", "outer-end"));
}
