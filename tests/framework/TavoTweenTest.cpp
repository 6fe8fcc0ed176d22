// The tween front end: start values and targets from the record, the callbacks as wall-clock
// timed steps, the registries of completion steps and what the stops cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Helper.h"
#include "framework/TavoTween.h"
#include "framework/Tween.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using TavoSDK::TavoTween;
using TavoSDK::TweenParams;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Two clocks are in play: tweens move on the engine's game time, while the callbacks wait on the
// wall clock, here a manual one. Tests pull them apart by setting the time scale to 0.
class TavoTweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Delay::UseClock(&clock); }
  // The delay clock, the time scale and the playing flag outlive a test. The clock pointer must
  // also be dropped before the fixture's own clock is destroyed.
  void TearDown() override {
    Delay::UseClock(nullptr);
    Time::timeScale = 1.0f;
    Application::SetPlaying(true);
  }
  // Frames of game time with the wall clock keeping pace.
  void Seconds(float s) {
    // The half-frame margin absorbs float error in the running sum, so 0.5 s is 30 frames and not
    // sometimes 31. The clock moves before the frame, so a step that has come due can run in that
    // same frame.
    for (float t = 0.0f; t < s - kFrame * 0.5f; t += kFrame) {
      clock.Advance(kFrame);
      engine.RunFrame(kFrame);
    }
  }
  // Only the target is filled in; time, delay and the flags keep their defaults. The int is the
  // type the callbacks receive.
  static std::shared_ptr<TweenParams<int>> Params(const Vector3& to) {
    auto p = std::make_shared<TweenParams<int>>();
    p->toVector3 = to;
    return p;
  }
  // A UI element under a canvas whose scale makes world and local values differ.
  GameObject* Element() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    return RectTransform::CreateAnchored("Element", canvas->transform(), {0.5f, 0.5f}, {30, 40}, {100, 100})->gameObject();
  }

  ManualClock clock;
  Engine engine;
  // Members are built in the order they are declared, so the engine exists before this object is
  // created.
  GameObject* go = GameObject::Create("Tab");
  int starts = 0, completions = 0;
  std::function<void(int)> countStart = [this](int) { ++starts; };
  std::function<void(int)> countCompletion = [this](int) { ++completions; };
};
}  // namespace

TEST_F(TavoTweenTest, AnOnlyTargetScalesLinearlyInOneSecondFromAtOnceWithNoRegistryEntry) {
  EXPECT_EQ(TavoTween::ScaleTo(go, Params(Vector3(3, 3, 3))), go);
  Seconds(0.5f);
  // Scaling from 1 to 3 in one second passes 2 at the half. The tolerance is less than one frame's
  // step of 2/60, about 0.033.
  EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 0.02f);
  Seconds(0.55f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
  // The registry holds completion steps, and this record has no completion callback.
  EXPECT_EQ(TavoTween::scaleItems.count(go->GetInstanceID()), 0u);
}

TEST_F(TavoTweenTest, StartValuesApplyAtOnceAndTheRulesPickEachKindsTarget) {
  enum class Kind { Move, Scale, Rotate };
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(TweenParams<int>&)> fill;
    std::function<Vector3(GameObject*)> read;
    Vector3 atOnce, atEnd;
  };
  // Three readers for three spaces. The anchored one has only two axes, so it reports z as 0.
  auto world = [](GameObject* g) { return g->transform()->position(); };
  auto local = [](GameObject* g) { return g->transform()->localPosition(); };
  auto anchored = [](GameObject* g) {
    Vector2 a = g->GetComponent<RectTransform>()->anchoredPosition();
    return Vector3(a.x, a.y, 0.0f);
  };
  const Case cases[] = {
      {"a world move by x keeps the start's y and z", Kind::Move,
       [](TweenParams<int>& p) {
         // The start gives the axes that are not named: from (1, 2, 3) with x = 5 the target is
         // (5, 2, 3).
         p.fromVector3 = Vector3(1, 2, 3);
         p.x = 5.0f;
       },
       world, Vector3(1, 2, 3), Vector3(5, 2, 3)},
      {"a local move from a 2-vector", Kind::Move,
       [](TweenParams<int>& p) {
         p.isLocal = true;
         // A 2-vector start sets z to 0, and that 0 then carries over into the target.
         p.fromVector2 = Vector2(1, 2);
         p.y = 7.0f;
       },
       local, Vector3(1, 2, 0), Vector3(1, 7, 0)},
      {"a UI move with only x keeps its anchored y", Kind::Move,
       [](TweenParams<int>& p) {
         p.isRectTransform = true;
         // With no start given, y comes from where the element already stands, which is 40.
         p.x = 200.0f;
       },
       anchored, Vector3(30, 40, 0), Vector3(200, 40, 0)},
      {"a UI move from a start", Kind::Move,
       [](TweenParams<int>& p) {
         p.isRectTransform = true;
         // The 99 has no place in an anchored position and must not disturb x and y.
         p.fromVector3 = Vector3(10, 20, 99);
         p.toVector2 = Vector2(-5, -6);
       },
       anchored, Vector3(10, 20, 0), Vector3(-5, -6, 0)},
      {"no rule for an emptied isRectTransform but the last: the origin", Kind::Move,
       [](TweenParams<int>& p) { p.isRectTransform.reset(); }, anchored, Vector3(30, 40, 0), Vector3(0, 0, 0)},
      {"a scale by y keeps the start's x and z, whatever isLocal says", Kind::Scale,
       [](TweenParams<int>& p) {
         // Only y is named, so x and z of the target come from this start.
         p.fromVector3 = Vector3(2, 2, 2);
         p.y = 4.0f;
       },
       [](GameObject* g) { return g->transform()->localScale(); }, Vector3(2, 2, 2), Vector3(2, 4, 2)},
      {"a local turn", Kind::Rotate,
       [](TweenParams<int>& p) {
         p.isLocal = true;
         p.fromVector3 = Vector3(0, 30, 0);
         p.toVector3 = Vector3(0, 60, 0);
       },
       [](GameObject* g) { return g->transform()->localEulerAngles(); }, Vector3(0, 30, 0), Vector3(0, 60, 0)},
  };
  for (const Case& c : cases) {
    // A fresh element for each case, so one case's end position cannot become the next one's
    // start.
    GameObject* element = Element();
    auto p = std::make_shared<TweenParams<int>>();
    p->time = 0.2f;
    c.fill(*p);
    if (c.kind == Kind::Move) TavoTween::MoveTo(element, p);
    if (c.kind == Kind::Scale) TavoTween::ScaleTo(element, p);
    if (c.kind == Kind::Rotate) TavoTween::RotateTo(element, p);
    // Read before any frame runs: the start value has to be applied inside the call itself.
    const Vector3 atOnce = c.read(element);
    // Slightly longer than the tween's 0.2 s, so the value read next is the final one.
    Seconds(0.25f);
    const Vector3 atEnd = c.read(element);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(atOnce[i], c.atOnce[i], 1e-3f) << c.name << ", axis " << i << " at once";
      EXPECT_NEAR(atEnd[i], c.atEnd[i], 1e-3f) << c.name << ", axis " << i << " at the end";
    }
  }
}

TEST_F(TavoTweenTest, CallbacksRunOnTheWallClockWhilePausedGameTimeHoldsTheTween) {
  auto p = Params(Vector3(2, 2, 2));
  p->time = 0.5f;
  p->delay = 0.2f;
  // Minus one marks a callback that has not run, which would fail the comparisons below.
  double startedAt = -1.0, completedAt = -1.0;
  p->onStart = [&](int) { startedAt = clock.Now(); };
  p->onComplete = [&](int) { completedAt = clock.Now(); };
  // With game time stopped, Seconds still advances the wall clock, so only the callbacks can make
  // progress.
  Time::timeScale = 0.0f;
  TavoTween::ScaleTo(go, p);
  Seconds(1.0f);
  EXPECT_NEAR(startedAt, 0.2, kFrame);
  // The completion is expected 0.01 s after delay plus time (0.2 + 0.5), give or take one frame.
  EXPECT_NEAR(completedAt, 0.71, kFrame);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one()) << "the tween itself waits for game time";
}

TEST_F(TavoTweenTest, WithNoDelayTheStartCallbackRunsBeforeTheCallReturnsAndTheArrayFormKeepsTheLastId) {
  std::vector<GameObject*> row = {GameObject::Create("A"), GameObject::Create("B"), GameObject::Create("C")};
  auto p = Params(Vector3(2, 2, 2));
  std::vector<std::string> idsSeen;
  // The id must already be in the record when the start callback runs. The record is captured by
  // reference, because a copied shared pointer would make the record own itself and never be
  // freed.
  p->onStart = [&](int) { idsSeen.push_back(p->id); };
  EXPECT_EQ(&TavoTween::ScaleTo(row, p), &row);
  // Also guards the indexing below, which needs three entries.
  ASSERT_EQ(idsSeen.size(), 3u) << "each element's start callback ran during the call";
  EXPECT_NE(idsSeen[0], idsSeen[1]);
  EXPECT_NE(idsSeen[1], idsSeen[2]);
  // The three elements share one record, so each call overwrites the id and only the last can be
  // read afterwards. Code that needs every id has to collect them in the callback, as here.
  EXPECT_EQ(p->id, idsSeen[2]);
}

TEST_F(TavoTweenTest, AStopRightAfterTheCallCancelsTheCompletionButNotTheStart) {
  auto p = Params(Vector3(2, 2, 2));
  p->time = 0.5f;
  p->delay = 0.2f;
  p->onStart = countStart;
  p->onComplete = countCompletion;
  TavoTween::ScaleTo(go, p);
  // The stop comes during the delay. The completion step is in the registry and is cancelled; the
  // start step is not, so it still fires at 0.2 s although the scale stays at one.
  TavoTween::StopTween(go);
  Seconds(1.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(TavoTweenTest, OfTwoScalesOnOneObjectAStopCancelsOnlyTheSecondsCompletion) {
  int second = 0;
  auto first = Params(Vector3(2, 2, 2));
  first->time = 0.5f;
  first->onComplete = countCompletion;
  auto later = Params(Vector3(3, 3, 3));
  later->time = 0.5f;
  later->onComplete = [&](int) { ++second; };
  TavoTween::ScaleTo(go, first);
  // The registry keeps one completion step per object and kind. This call replaces the first one's
  // entry, and a later stop can no longer reach the first step.
  TavoTween::ScaleTo(go, later);
  TavoTween::StopTween(go);
  Seconds(1.0f);
  EXPECT_EQ(completions, 1) << "the registry held only the second one's step";
  EXPECT_EQ(second, 0);
}

TEST_F(TavoTweenTest, AProtectedTweenAndItsCompletionSurviveANonForcedStopButNotAForcedOne) {
  struct Case {
    const char* name;
    // Both stops share this signature, so the same steps can run against either.
    GameObject* (*stop)(GameObject*);
    bool goesOn;
  };
  for (const Case& c : {Case{"non-forced", &TavoTween::StopTween, true}, Case{"forced", &TavoTween::ForceStopTween, false}}) {
    GameObject* tab = GameObject::Create(c.name);
    // The counter belongs to the fixture and would otherwise carry over from the previous case.
    completions = 0;
    auto p = Params(Vector3(3, 3, 3));
    p->cannotStopFromOutside = true;
    p->onComplete = countCompletion;
    TavoTween::ScaleTo(tab, p);
    Seconds(0.2f);
    c.stop(tab);
    // About 1.4 on the way from 1 to 3. Any later change shows that the tween survived the stop.
    const float stoppedAt = tab->transform()->localScale().x;
    Seconds(1.0f);
    EXPECT_EQ(tab->transform()->localScale().x != stoppedAt, c.goesOn) << c.name;
    EXPECT_EQ(completions, c.goesOn ? 1 : 0) << c.name;
  }
}

TEST_F(TavoTweenTest, StoppingPreviousTweensEndsTheOldOnesAndSparesTheNewOneFromTheNextStopOnce) {
  // This move has not run a frame when the scale below stops it, so x must still be exactly 0.
  TavoTween::MoveTo(go, Params(Vector3(9, 0, 0)));
  auto p = Params(Vector3(3, 3, 3));
  p->stopPreviousTweens = true;
  TavoTween::ScaleTo(go, p);
  Seconds(0.1f);
  Transform* t = go->transform();
  EXPECT_EQ(t->position().x, 0.0f) << "the earlier move was stopped";
  // Compares the scale before and after 0.1 s. The two uses end at about 0.3 s of a one-second
  // tween, so standing still means stopped and not finished.
  auto scaling = [&] {
    const float before = t->localScale().x;
    Seconds(0.1f);
    return t->localScale().x != before;
  };
  // With stopPreviousTweens set, the new tween carries its own id as an exception. The first stop
  // uses that up, so the second one ends the tween.
  TavoTween::StopTween(go);
  EXPECT_TRUE(scaling()) << "spared by its own id once";
  TavoTween::StopTween(go);
  EXPECT_FALSE(scaling());
}

TEST_F(TavoTweenTest, WhileTheGameIsNotRunningARotationJumpsAndOtherTweensRunWithoutCallbacks) {
  auto turn = Params(Vector3(0, 90, 0));
  turn->onStart = countStart;
  turn->onComplete = countCompletion;
  auto grow = Params(Vector3(2, 2, 2));
  grow->onComplete = countCompletion;
  // Set after the records are filled and undone in TearDown. From here on no callback may run.
  Application::SetPlaying(false);
  // The rotation is applied directly and the call returns null, unlike the scale below, which
  // returns the object.
  EXPECT_EQ(TavoTween::RotateTo(go, turn), nullptr);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(go->GetComponent<Tween>(), nullptr) << "no tween was started";
  EXPECT_EQ(TavoTween::rotateItems.count(go->GetInstanceID()), 0u);

  EXPECT_EQ(TavoTween::ScaleTo(go, grow), go);
  // The count has to be checked before the entry is read, because operator[] would itself insert a
  // null one. The entry exists but holds no step, since no completion was started.
  ASSERT_EQ(TavoTween::scaleItems.count(go->GetInstanceID()), 1u);
  EXPECT_EQ(TavoTween::scaleItems[go->GetInstanceID()], nullptr);
  Seconds(1.1f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(starts + completions, 0);
}

TEST_F(TavoTweenTest, AnEmptiedRequiredFieldIsReportedByNameAndStartsNothing) {
  struct Case {
    // Must match the name printed in the error exactly, because the expected message is built from
    // it.
    const char* field;
    std::function<void(TweenParams<int>&)> empty;
  };
  const Case cases[] = {
      {"time", [](TweenParams<int>& p) { p.time.reset(); }},
      {"isLocal", [](TweenParams<int>& p) { p.isLocal.reset(); }},
      {"stopPreviousTweens", [](TweenParams<int>& p) { p.stopPreviousTweens.reset(); }},
      {"forceStopPreviousTweens", [](TweenParams<int>& p) { p.forceStopPreviousTweens.reset(); }},
      {"cannotStopFromOutside", [](TweenParams<int>& p) { p.cannotStopFromOutside.reset(); }},
      {"delay", [](TweenParams<int>& p) { p.delay.reset(); }},
  };
  for (const Case& c : cases) {
    GameObject* tab = GameObject::Create(c.field);
    auto p = Params(Vector3(2, 2, 2));
    p->onStart = countStart;
    // Both callbacks are set so that a partly started tween would show in the counters. The
    // completion also makes the delay a required field, as the last part of this test shows.
    p->onComplete = countCompletion;
    c.empty(*p);
    LogCapture log;
    EXPECT_EQ(TavoTween::ScaleTo(tab, p), tab);
    // Longer than the default one second, so a tween that had started would have changed the scale
    // by now.
    Seconds(1.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("TweenParams.") + c.field + " has no value")) << c.field;
    EXPECT_EQ(tab->transform()->localScale(), Vector3::one()) << c.field;
    // An empty id shows that the call gave up before it marked the record as started.
    EXPECT_TRUE(p->id.empty()) << c.field;
  }
  EXPECT_EQ(starts + completions, 0);

  // Without a completion the delay may be empty; the start then waits for nothing.
  auto p = Params(Vector3(2, 2, 2));
  p->delay.reset();
  p->onStart = countStart;
  TavoTween::ScaleTo(go, p);
  // Checked without running a frame: an empty delay counts as no wait.
  EXPECT_EQ(starts, 1);
}

TEST_F(TavoTweenTest, HelpersStopEndsTheTweensButLeavesTheirCompletionSteps) {
  auto p = Params(Vector3(3, 3, 3));
  p->onComplete = countCompletion;
  TavoTween::ScaleTo(go, p);
  Seconds(0.2f);
  // This stop ends the tween but does not touch the registry, unlike TavoTween's own stop. The
  // completion therefore still fires on the wall clock, for a tween that did not reach its target.
  TavoSDK::Helper::StopTween(go);
  const Vector3 stoppedAt = go->transform()->localScale();
  Seconds(1.0f);
  EXPECT_EQ(go->transform()->localScale(), stoppedAt);
  EXPECT_EQ(completions, 1);
}
