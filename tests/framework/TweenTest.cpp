// The tween library: named arguments in any letter case, motion over game time along a curve,
// the spaces it works in, stops that spare protected tweens, and callbacks by method name.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/NamedMethods.h"
#include "framework/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Answers tween callbacks by name and notes what it was called with.
class Listener : public Behaviour {
 public:
  // One received callback. The time and the thread are kept so that tests can check when and where
  // it ran.
  struct Call {
    std::string method;
    std::string value;
    double at;  // game time
    std::thread::id thread;
  };
  std::vector<Call> calls;

  // Callbacks are found by text, so each method has to be published under the name the tween
  // arguments use. Doing it here makes the names known as soon as the component is added.
  void Awake() override {
    NamedMethods& table = NamedMethods::Of(gameObject());
    table.Publish("OnBegun", this, &Listener::OnBegun);
    table.Publish("OnDone", this, &Listener::OnDone);
    table.Publish("OnPing", this, &Listener::OnPing);
  }
  void OnBegun(int value) { Note("OnBegun", std::to_string(value)); }
  // The parameter type matters: the argument given to the tween has to be a string too, as a
  // mismatch is reported instead of converted.
  void OnDone(const std::string& value) { Note("OnDone", value); }
  void OnPing() { Note("OnPing", ""); }

 private:
  void Note(const char* method, std::string value) {
    // Adds the current frame's delta to the game time, so a call is dated to the end of its frame.
    calls.push_back({method, std::move(value), Time::time + Time::deltaTime, std::this_thread::get_id()});
  }
};

class TweenLibrary : public ::testing::Test {
 protected:
  // The time scale is global, and a paused test would freeze the tweens of the next one.
  void TearDown() override { Time::timeScale = 1.0f; }
  // Only frames are run, with no wall clock, because motion and callbacks in this library both
  // follow game time.
  void Seconds(float s) {
    for (float t = 0.0f; t < s - kFrame * 0.5f; t += kFrame) engine.RunFrame(kFrame);
  }
  Engine engine;
  GameObject* go = GameObject::Create("Piece");
};
}  // namespace

TEST_F(TweenLibrary, MovesAlongItsCurveOverGameTimeAfterItsDelayAndStandsStillWhileTimeIsPaused) {
  // Keys in any letter case.
  Tween::MoveTo(go, TweenArgs().Set("POSITION", Vector3(8, 0, 0)).Set("Time", 1.0f).Set("EaseType", EaseType::EaseInCubic).Set("DELAY", 0.5f));
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f) << "at the end of its delay";
  Time::timeScale = 0.0f;
  // Two seconds would be enough to finish the tween if it ignored the pause.
  Seconds(2.0f);
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f) << "paused game time holds the tween";
  Time::timeScale = 1.0f;
  Seconds(0.5f);
  // Half of the time along the cubic curve is 0.5 cubed, or 0.125, which puts the object at 1 of
  // 8.
  EXPECT_NEAR(go->transform()->position().x, 8.0f * 0.125f, 1e-3f) << "half way along the cubic ease-in";
  // The extra frame carries the tween past its end, where the target is set exactly instead of
  // being computed from the curve.
  Seconds(0.5f + kFrame);
  EXPECT_EQ(go->transform()->position(), Vector3(8, 0, 0)) << "ends exactly on the target";
}

TEST_F(TweenLibrary, EachKindWorksInItsSpaceAndTargetsOnlyTheAxesGiven) {
  GameObject* parent = GameObject::Create("Parent");
  // The offset makes world and local x differ by 100, so a tween working in the wrong space would
  // land visibly elsewhere.
  parent->transform()->SetPosition(Vector3(100, 0, 0));
  // With false the object keeps its local values and does not hold its place in the world.
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(Vector3(1, 2, 3));
  go->transform()->SetLocalEulerAngles(Vector3(0, 10, 0));

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* ui = RectTransform::CreateAnchored("Button", canvas->transform(), {0.5f, 0.5f}, {30, 40}, {100, 100});

  // World x 105 under a parent at 100 is local x 5. A time of 0 finishes within the next frame.
  Tween::MoveTo(go, TweenArgs().Set("x", 105.0f).Set("time", 0.0f));
  Seconds(kFrame);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 2, 3)) << "x in the world; y and z keep theirs";
  // The single axis wins over the vector: z becomes 0 and not 9, while x and y come from the
  // vector.
  Tween::MoveTo(go, TweenArgs().Set("position", Vector3(7, 8, 9)).Set("z", 0.0f).Set("isLocal", true).Set("time", 0.0f));
  Tween::ScaleTo(go, TweenArgs().Set("y", 2.0f).Set("time", 0.0f));
  // A UI move takes a 2-vector in anchored coordinates.
  Tween::MoveTo(ui->gameObject(), TweenArgs().Set("position", Vector2(-50, 60)).Set("rectTransform", true).Set("time", 0.0f));
  Seconds(kFrame);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(7, 8, 0)) << "an axis over the vector's";
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 2, 1));
  EXPECT_EQ(ui->anchoredPosition(), Vector2(-50, 60));

  // From 10 to 350 degrees the short way, through 0.
  Tween::RotateTo(go, TweenArgs().Set("rotation", Vector3(0, 350, 0)).Set("isLocal", true).Set("time", 1.0f));
  // The short way is 20 degrees back, so half way is 0. The long way would stand at 180 here.
  Seconds(0.5f);
  // Angles wrap round, so 359.9 and 0.1 must count as close. A plain difference would not see
  // that.
  EXPECT_NEAR(Mathf::DeltaAngle(go->transform()->localEulerAngles().y, 0.0f), 0.0f, 0.5f);
  Seconds(0.6f);
  EXPECT_NEAR(Mathf::DeltaAngle(go->transform()->localEulerAngles().y, 350.0f), 0.0f, 1e-3f);
}

TEST_F(TweenLibrary, ANonForcedStopSparesProtectedTweensAndTheExceptIdOnceAForcedStopEndsAll) {
  Tween::MoveTo(go, TweenArgs().Set("x", 10.0f).Set("cannotStopFromOutside", true));
  // The tween names its own id as the exception, so the first non-forced stop passes it by and
  // removes the mark.
  Tween::ScaleTo(go, TweenArgs().Set("x", 10.0f).Set("id", "scale").Set("exceptId", "scale"));
  // Has no protection, so it shows what the first stop normally does.
  Tween::RotateTo(go, TweenArgs().Set("y", 90.0f));
  Transform* t = go->transform();
  auto moving = [&] {
    const float x = t->position().x, s = t->localScale().x, r = t->eulerAngles().y;
    Seconds(0.1f);
    // In the order move, scale, turn, which is how the expected lists below read.
    return std::vector<bool>{t->position().x != x, t->localScale().x != s, t->eulerAngles().y != r};
  };
  Seconds(0.1f);
  Tween::Stop(go);
  EXPECT_EQ(moving(), (std::vector<bool>{true, true, false})) << "the protected move and the spared scale go on";
  Tween::Stop(go);
  EXPECT_EQ(moving(), (std::vector<bool>{true, false, false})) << "the spared scale lost its mark";
  // Overrides the protection that held through both earlier stops.
  Tween::ForceStop(go);
  EXPECT_EQ(moving(), (std::vector<bool>{false, false, false}));
}

TEST_F(TweenLibrary, CallbacksCallTheNamedMethodsWithTheirArgumentOnTheMainThread) {
  auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
  // The tweened object gets a listener as well, so a callback sent to the wrong object would be
  // noticed.
  go->AddComponent<Listener>();
  Tween::MoveTo(go, TweenArgs()
                        .Set("x", 1.0f)
                        .Set("time", 0.5f)
                        .Set("delay", 0.25f)
                        .Set("onstart", "OnBegun")
                        .Set("onstartparams", 7)
                        .Set("onstarttarget", listener->gameObject())
                        .Set("oncomplete", "OnDone")
                        .Set("oncompleteparams", std::string("landed"))
                        .Set("oncompletetarget", listener->gameObject()));
  // Without a target the tweened object answers.
  Tween::ScaleTo(go, TweenArgs().Set("x", 2.0f).Set("time", 0.1f).Set("oncomplete", "OnPing"));
  Seconds(1.0f);
  // Two calls and no more: the scale's OnPing must not arrive here. It also guards the indexing
  // below.
  ASSERT_EQ(listener->calls.size(), 2u);
  EXPECT_EQ(listener->calls[0].method + " " + listener->calls[0].value, "OnBegun 7");
  // The start comes after the 0.25 s delay and the end 0.5 s later, at 0.75. About two and a half
  // frames, or 0.04 s, are allowed either way.
  EXPECT_NEAR(listener->calls[0].at, 0.25, 2.5 * kFrame);
  EXPECT_EQ(listener->calls[1].method + " " + listener->calls[1].value, "OnDone landed");
  EXPECT_NEAR(listener->calls[1].at, 0.75, 2.5 * kFrame);
  for (const Listener::Call& c : listener->calls) EXPECT_EQ(c.thread, std::this_thread::get_id());
  // Only the scale's callback arrives here, because the move named another target.
  ASSERT_EQ(go->GetComponent<Listener>()->calls.size(), 1u);
  EXPECT_EQ(go->GetComponent<Listener>()->calls[0].method, "OnPing");
}

TEST_F(TweenLibrary, ATweenEndsWithItsObjectAndItsCompletionNeverComes) {
  // The listener sits on another object that lives on, so silence cannot be explained by a missing
  // receiver.
  auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
  Tween::MoveTo(go, TweenArgs().Set("x", 1.0f).Set("time", 0.5f).Set("oncomplete", "OnPing").Set("oncompletetarget", listener->gameObject()));
  Seconds(0.25f);
  // Half way through the 0.5 s tween. The wait that follows runs past the time it would have
  // ended.
  Object::Destroy(go);
  Seconds(0.5f);
  EXPECT_TRUE(listener->calls.empty());
}

TEST_F(TweenLibrary, BadArgumentsAndUnknownMethodsAreReportedNeverACrash) {
  GameObject* answers = GameObject::Create("Listener");
  answers->AddComponent<Listener>();
  GameObject* gone = GameObject::Create("Gone");
  // Faults in the arguments keep the tween from starting. Faults in a callback show only when it
  // is due, so the object still moves. A misspelt key is only a warning.
  struct Case {
    const char* name;
    TweenArgs args;
    bool starts;
    LogLevel level;
    const char* fragment;
    // Null for the cases that destroy nothing, so they can leave it out.
    GameObject* destroyAfterTheCall = nullptr;
  };
  const Case cases[] = {
      {"a method nobody published", TweenArgs().Set("x", 3.0f).Set("time", 0.0f).Set("oncomplete", "OnLanded").Set("oncompletetarget", answers), true,
       LogLevel::Error, "'Listener' publishes no method 'OnLanded'"},
      {"an argument of another type", TweenArgs().Set("x", 3.0f).Set("time", 0.0f).Set("oncomplete", "OnBegun").Set("oncompleteparams", 2.5f).Set("oncompletetarget", answers),
       true, LogLevel::Error, "method 'OnBegun' takes int, was given float"},
      {"a target destroyed before the end", TweenArgs().Set("x", 3.0f).Set("time", 0.05f).Set("oncomplete", "OnPing").Set("oncompletetarget", gone), true,
       LogLevel::Error, "the object that answers 'OnPing' is gone", gone},
      {"a time in words", TweenArgs().Set("x", 3.0f).Set("time", "soon"), false, LogLevel::Error, "argument 'time' must be a number"},
      {"a negative delay", TweenArgs().Set("x", 3.0f).Set("delay", -1.0f), false, LogLevel::Error, "argument 'delay' must be a number of 0 or more"},
      {"a UI move of an object without a rect", TweenArgs().Set("x", 3.0f).Set("rectTransform", true), false, LogLevel::Error, "has no RectTransform"},
      {"a misspelt key", TweenArgs().Set("x", 3.0f).Set("time", 0.0f).Set("oncomplet", "OnPing"), true, LogLevel::Warning,
       "unknown argument 'oncomplet' is ignored"},
  };
  for (const Case& c : cases) {
    GameObject* piece = GameObject::Create(c.name);
    LogCapture log;
    Tween::MoveTo(piece, c.args);
    // Has to come after the call and before the frames: the target exists when the tween starts
    // and is gone when the completion looks for it.
    if (c.destroyAfterTheCall) Object::Destroy(c.destroyAfterTheCall);
    // Covers the longest tween that is meant to start, which takes 0.05 s.
    Seconds(0.1f);
    EXPECT_TRUE(log.Contains(c.level, c.fragment)) << c.name;
    // Each piece begins at x = 0, so any other value means that its tween ran.
    EXPECT_EQ(piece->transform()->position().x != 0.0f, c.starts) << c.name;
  }
}
