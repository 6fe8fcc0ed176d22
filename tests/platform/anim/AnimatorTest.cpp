// Animator: parameters and the transitions they drive, exit times, Play, cross-fades, events,
// the update modes and what disabling resets.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
using P = AnimatorControllerParameterType;
using M = AnimatorConditionMode;

class AnimatorTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* go = GameObject::Create("rig");

  // Checks layer 0 with EXPECT, so a wrong state is reported and the test goes on. While a
  // cross-fade runs, the state checked is the one being faded to.
  Animator* State(Animator* a, const char* expected) {
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(expected))
        << "in " << a->GetCurrentAnimatorStateInfo(0).stateName << ", expected " << expected;
    return a;
  }
};

// Idle (x 0) → Jump (x 2) on "Jump"; Jump → Idle on "Land".
std::shared_ptr<AnimatorController> JumpController() {
  // Neither transition sets a duration or an exit time, so a trigger alone moves the state at the
  // next frame. The clips hold different x values, so the position tells which state was applied.
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Jump", P::Trigger);
  c->AddParameter("Land", P::Trigger);
  auto& layer = c->AddLayer("Base");
  layer.AddState("Idle", HoldClip("idle", 0.0f)).AddTransition("Jump").When(M::If, "Jump");
  layer.AddState("Jump", HoldClip("jump", 2.0f)).AddTransition("Idle").When(M::If, "Land");
  return c;
}
}  // namespace

TEST_F(AnimatorTest, TriggerTakesOneTransitionAndIsUsedUp) {
  Animator* a = AddAnimator(go, JumpController());
  engine.RunFrame(kFrame);
  State(a, "Idle");

  // A trigger no transition of the current state tests waits, set, until one does.
  a->SetTrigger("Land");
  engine.RunFrame(kFrame);
  State(a, "Idle");

  a->SetTrigger("Jump");
  // "Land" is still waiting here, so both triggers are set, yet the frame must end in Jump: one
  // transition is taken per frame, and Jump → Idle follows in the next.
  engine.RunFrame(kFrame);
  State(a, "Jump");
  EXPECT_FLOAT_EQ(X(a), 2.0f);  // the new state is applied in the frame it is entered
  engine.RunFrame(kFrame);
  State(a, "Idle");  // the waiting "Land"
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(kFrame);
    State(a, "Idle");  // both triggers were used up: no second jump
  }
  EXPECT_FLOAT_EQ(X(a), 0.0f);

  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  // Transitions test triggers when the frame runs, not when SetTrigger is called, so a reset
  // before the frame undoes the request.
  engine.RunFrame(kFrame);
  State(a, "Idle");
}

// Each row builds a controller with one conditional transition from A to B, sets the parameter and
// runs a frame. Greater and Less are strict: an int of 3 against a threshold of 3 moves for
// neither.
TEST(AnimatorConditions, ParameterComparisons) {
  struct Case {
    const char* what;
    P type;
    M mode;
    float threshold;
    float value;  // bools: 0 or 1
    bool moves;
  };
  const Case cases[] = {
      {"bool if true", P::Bool, M::If, 0, 1, true},      {"bool if false", P::Bool, M::If, 0, 0, false},
      {"bool ifnot false", P::Bool, M::IfNot, 0, 0, true}, {"bool ifnot true", P::Bool, M::IfNot, 0, 1, false},
      {"int equals", P::Int, M::Equals, 3, 3, true},     {"int equals other", P::Int, M::Equals, 3, 2, false},
      {"int not equal", P::Int, M::NotEqual, 3, 2, true}, {"int not equal same", P::Int, M::NotEqual, 3, 3, false},
      {"int greater", P::Int, M::Greater, 3, 4, true},   {"int greater at", P::Int, M::Greater, 3, 3, false},
      {"int less", P::Int, M::Less, 3, 2, true},         {"int less at", P::Int, M::Less, 3, 3, false},
      {"float greater", P::Float, M::Greater, 0.5f, 0.6f, true},
      {"float greater at", P::Float, M::Greater, 0.5f, 0.5f, false},
      {"float less", P::Float, M::Less, 0.5f, 0.4f, true},
      {"float less at", P::Float, M::Less, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    Engine engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("p", c.type);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("A", HoldClip("a", 0.0f)).AddTransition("B").When(c.mode, "p", c.threshold);
    layer.AddState("B", HoldClip("b", 1.0f));
    Animator* a = AddAnimator(GameObject::Create("rig"), controller);
    // The float from the table goes in through the setter of the parameter's own type, since a
    // setter of another type is refused.
    switch (c.type) {
      case P::Bool: a->SetBool("p", c.value != 0.0f); break;
      case P::Int: a->SetInteger("p", static_cast<int>(c.value)); break;
      default: a->SetFloat("p", c.value); break;
    }
    engine.RunFrame(kFrame);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.moves) << c.what;
  }
}

TEST_F(AnimatorTest, ParametersReadBackAndBadNamesAreLoggedNotApplied) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("ThemeID", P::Int);
  c->AddParameter("Action", P::Bool);
  c->AddParameter("Offset", P::Float).defaultFloat = 0.5f;
  c->AddLayer("Base").AddState("Idle", nullptr);
  Animator* a = AddAnimator(go, c);
  EXPECT_FLOAT_EQ(a->GetFloat("Offset"), 0.5f);
  a->SetInteger("ThemeID", 3);
  a->SetBool("Action", true);
  a->SetFloat("Offset", 0.25f);
  EXPECT_EQ(a->GetInteger("ThemeID"), 3);
  EXPECT_TRUE(a->GetBool("Action"));
  EXPECT_FLOAT_EQ(a->GetFloat("Offset"), 0.25f);

  LogCapture log;
  // A converted bool would store 1, so the 3 read back below shows that the write was dropped.
  a->SetBool("ThemeID", true);  // wrong type
  a->SetTrigger("Missing");
  EXPECT_EQ(a->GetInteger("ThemeID"), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ThemeID', which is an int"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown parameter 'Missing'"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndCutsCrossFades) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Running", P::Bool);
  c->AddParameter("Dead", P::Trigger);
  auto& layer = c->AddLayer("Base");
  layer.AddState("Idle", HoldClip("idle", 0.0f)).AddTransition("Run").When(M::If, "Running").Duration(1.0f);
  layer.AddState("Run", HoldClip("run", 1.0f));
  layer.AddState("Dead", HoldClip("dead", 3.0f, false));
  // The first "Dead" names the target state, the second the trigger. With no duration set, this
  // transition cuts, so x is 3 at once, unblended.
  layer.AddAnyStateTransition("Dead").When(M::If, "Dead");
  Animator* a = AddAnimator(go, c);

  a->SetBool("Running", true);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(a->IsInTransition(0));
  a->SetTrigger("Dead");
  engine.RunFrame(kFrame);
  State(a, "Dead");
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(X(a), 3.0f);

  // Without canTransitionToSelf, the trigger does not restart the state it leads to.
  engine.RunFrame(0.25f);
  a->SetTrigger("Dead");
  engine.RunFrame(0.25f);
  // The frame that entered Dead added no time, and the two 0.25 s frames bring a 1 s clip to 0.5.
  // A restart on the second trigger would show less.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);

  a->Play("Run");
  engine.RunFrame(kFrame);
  State(a, "Dead");  // the trigger had waited, set
}

TEST_F(AnimatorTest, ExitTimeEndsAStateOnceItsClipHasPlayed) {
  auto c = std::make_shared<AnimatorController>();
  auto& layer = c->AddLayer("Base");
  // There is no condition, so the exit time alone ends the state. Three frames of 0.25 s reach
  // 0.75; the fourth reaches exactly 1.0, which already counts as the exit time.
  layer.AddState("Intro", HoldClip("intro", 1.0f, false)).AddTransition("Loop").ExitTime(1.0f);
  layer.AddState("Loop", HoldClip("loop", 2.0f));
  Animator* a = AddAnimator(go, c);
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(0.25f);
    State(a, "Intro");
  }
  engine.RunFrame(0.25f);
  State(a, "Loop");
  EXPECT_FLOAT_EQ(X(a), 2.0f);
}

TEST_F(AnimatorTest, ExitTimeBelowOneWaitsForTheNextPassWhenConditionsComeLate) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("go", P::Bool);
  auto& layer = c->AddLayer("Base");
  // Exit time and condition must both hold, and the exit time counts as the clip passes it, not
  // afterwards. When "go" comes at 0.75, the first pass's 0.5 is gone, so A stays through 1.0 and
  // 1.25 and ends at 1.5.
  layer.AddState("A", HoldClip("a", 0.0f)).AddTransition("B").ExitTime(0.5f).When(M::If, "go");
  layer.AddState("B", HoldClip("b", 1.0f));
  Animator* a = AddAnimator(go, c);
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.25f);  // 0.75: past this pass's exit time
  a->SetBool("go", true);
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  State(a, "A");  // 1.25
  engine.RunFrame(0.25f);
  State(a, "B");  // 1.5
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Offset", P::Float);
  auto& layer = c->AddLayer("Base");
  layer.AddState("Idle", HoldClip("idle", -1.0f));
  layer.AddState("Action", RampClip("swing"));
  Animator* a = AddAnimator(go, c);
  // Speed scales the frame time: from 0.25, a 0.25 s frame adds 0.375 to make 0.625, and a 0.5 s
  // frame adds 0.75 to make 1.375.
  a->speed = 1.5f;

  a->Play("Action", 0, 0.25f);
  // Play shows in queries at once, before a frame runs. A state also answers to its name with the
  // layer's in front.
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Action"));
  EXPECT_TRUE(info.IsName("Base.Action"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  engine.RunFrame(0.25f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f, 1e-5f);
  EXPECT_NEAR(X(a), 0.625f, 1e-5f);
  engine.RunFrame(0.5f);  // 1.375: the loop shows 0.375
  EXPECT_NEAR(X(a), 0.375f, 1e-5f);

  LogCapture log;
  a->Play("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown state 'Nowhere'"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Action"));
}

TEST_F(AnimatorTest, PlayFindsTheLayerThatHoldsTheState) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Idle", HoldClip("idle", 0.0f));
  auto& top = c->AddLayer("Top");
  top.AddState("Rest", nullptr);
  top.AddState("notiAnim", HoldClip("pop", 5.0f));
  Animator* a = AddAnimator(go, c);
  // No layer is given, so the state is looked up by name and found in layer 1, the second one
  // added; layer 0 keeps playing Idle.
  a->Play("notiAnim");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("notiAnim"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(X(a), 5.0f);  // the later layer wins where both animate
}

TEST_F(AnimatorTest, CycleOffsetParameterShiftsThePhase) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Offset", P::Float);
  // The state holds the parameter's name, and the value counts as a fraction of the cycle: 0.5 s
  // into the 1 s ramp plus 0.25 puts x at 0.75.
  c->AddLayer("Base").AddState("Walk", RampClip("walk")).cycleOffsetParameter = "Offset";
  Animator* a = AddAnimator(go, c);
  a->SetFloat("Offset", 0.25f);
  engine.RunFrame(0.5f);
  EXPECT_NEAR(X(a), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateToTheNew) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Go", P::Trigger);
  auto& layer = c->AddLayer("Base");
  layer.AddState("Idle", HoldClip("idle", 0.0f)).AddTransition("Run").When(M::If, "Go").Duration(0.5f);
  layer.AddState("Run", HoldClip("run", 1.0f));
  Animator* a = AddAnimator(go, c);
  a->SetTrigger("Go");
  // The frame that starts the fade leaves Run's weight at 0, though Run is already reported as the
  // current state. The next frame adds 0.25 s of the 0.5 s, giving 0 × 0.5 + 1 × 0.5 = 0.5, and
  // the third completes the fade.
  engine.RunFrame(0.25f);
  EXPECT_TRUE(a->IsInTransition(0));
  State(a, "Run");
  EXPECT_NEAR(X(a), 0.0f, 1e-5f);
  engine.RunFrame(0.25f);
  EXPECT_NEAR(X(a), 0.5f, 1e-5f);
  engine.RunFrame(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_NEAR(X(a), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameSkipsOverThem) {
  auto clip = std::make_shared<AnimationClip>("cycle");
  clip->loop = true;
  clip->SetLength(1.0f);
  clip->AddEvent(0.0f, "Begin");
  clip->AddEvent(0.5f, "Mid");
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Cycle", clip);
  Animator* a = AddAnimator(go, c);
  EventLog events;
  events.Listen(a, "Begin");
  events.Listen(a, "Mid");

  engine.RunFrame(0.7f);  // 0 → 0.7: both
  engine.RunFrame(0.7f);  // → 1.4: the wrap at 1.0
  engine.RunFrame(0.7f);  // → 2.1: 1.5 and 2.0
  EXPECT_EQ(events.names, (std::vector<std::string>{"Begin", "Mid", "Begin", "Mid", "Begin"}));

  events.names.clear();
  // Play restarts a state that is already current. From 0, the run passes 0, 0.5, 1.0 and 1.5,
  // four events; carrying on from 2.1 would give three, starting with Mid. Small steps would also
  // reveal an event fired by two neighbouring frames.
  a->Play("Cycle");
  for (int i = 0; i < 110; ++i) engine.RunFrame(kFrame);  // 1.83 s in small steps
  EXPECT_EQ(events.names, (std::vector<std::string>{"Begin", "Mid", "Begin", "Mid"}));
}

TEST_F(AnimatorTest, EventAtTheEndOfAOneShotClipFiresOnce) {
  auto clip = HoldClip("car", 0.0f, false);
  // The event sits exactly on the clip's end. Time runs on to 2.5 s, and the finished clip must
  // not fire it again.
  clip->AddEvent(1.0f, "DriveCar");
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Car", clip);
  Animator* a = AddAnimator(go, c);
  EventLog events;
  events.Listen(a, "DriveCar");
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.5f);
  EXPECT_EQ(events.names.size(), 1u);
}

TEST_F(AnimatorTest, HandlerThatDisablesTheAnimatorDropsTheFrameRemainingEvents) {
  auto clip = std::make_shared<AnimationClip>("car");
  clip->AddEvent(0.2f, "DriveCar");
  clip->AddEvent(0.4f, "After");
  clip->AddEvent(0.6f, "Unhandled");
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Car", clip);
  Animator* a = AddAnimator(go, c);
  EventLog events;
  events.Listen(a, "After");
  a->AddEventHandler("DriveCar", [&] {
    events.names.push_back("DriveCar");
    // Disables the Animator while the frame's events are still being handed out. The 0.5 s frame
    // passes both 0.2 and 0.4, so "After" was due next.
    a->SetEnabled(false);
  });
  engine.RunFrame(0.5f);
  EXPECT_EQ(events.names, std::vector<std::string>{"DriveCar"});

  a->keepAnimatorStateOnDisable = true;
  a->SetEnabled(true);
  // Starting halfway leaves the "DriveCar" event behind; its handler would disable the Animator
  // again before "Unhandled" is reached.
  a->Play("Car", 0, 0.5f);
  LogCapture log;
  engine.RunFrame(0.5f);
  engine.RunFrame(0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no handler for 'Unhandled'"));
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessKept) {
  for (bool keep : {false, true}) {
    Animator* a = AddAnimator(GameObject::Create("rig"), JumpController());
    a->keepAnimatorStateOnDisable = keep;
    a->SetTrigger("Jump");
    engine.RunFrame(kFrame);
    a->SetTrigger("Land");
    // With both triggers set in Jump, the two cases part ways. Kept, "Land" leads to Idle in the
    // next frame and "Jump" back to Jump in the one after. Reset, the Animator is in Idle with no
    // trigger set, and stays there.
    a->SetTrigger("Jump");
    float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->gameObject()->SetActive(false);
    engine.RunFrame(kFrame);
    a->gameObject()->SetActive(true);
    // Kept: still in Jump, not advanced while inactive, and both triggers still wait.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"), keep) << "keep " << keep;
    if (keep) {
      EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    }
    engine.RunFrame(kFrame);
    State(a, "Idle");
    engine.RunFrame(kFrame);
    State(a, keep ? "Jump" : "Idle");
  }
}

TEST_F(AnimatorTest, UnscaledAnimatorsMoveWhileGameTimeIsPaused) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Ramp", RampClip("ramp", false));
  Animator* game = AddAnimator(go, c);
  Animator* ui = AddAnimator(GameObject::Create("ui"), c);
  ui->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::timeScale = 0.0f;
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(X(game), 0.0f);
  EXPECT_FLOAT_EQ(X(ui), 0.25f);
  // timeScale does not belong to this test's Engine object, so it is put back for later code. A
  // failed EXPECT does not leave the test, so this line is still reached.
  Time::timeScale = 1.0f;
}
