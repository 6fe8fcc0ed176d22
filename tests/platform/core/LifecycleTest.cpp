// Object lifetime, the null test, and the order of behaviour callbacks within frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

using ::testing::ElementsAre;

// Builds small object trees, steps them with RunFrame and compares the callbacks that probes write
// to a CallLog with the expected sequence. Creating a component on an active object runs Awake and
// OnEnable at once, while Start, the update phases and pending destruction happen inside RunFrame.
// GameObject::Create finds the engine without being given it, so each test constructs its Engine
// before the first object.
TEST(Lifecycle, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdate) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  auto* go = GameObject::Create("a");
  AddProbe(go, log, "a");
  EXPECT_THAT(log.calls, ElementsAre("a.Awake", "a.OnEnable"));
  log.Clear();
  engine.RunFrame(kFrame);
  // Stops the test before front() could be called on an empty vector.
  ASSERT_GE(log.calls.size(), 2u);
  EXPECT_EQ(log.calls.front(), "a.Start");
  EXPECT_EQ(log.Count("a.Start"), 1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Count("a.Start"), 1);
  EXPECT_EQ(log.Count("a.Update"), 2);
}

TEST(Lifecycle, FixedStepsFollowAccumulatedTime) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  AddProbe(GameObject::Create("a"), log, "a");
  // A frame of zero length gets Start out of the way without adding time towards a fixed step, so
  // the cases below begin from nothing.
  engine.RunFrame(0.0f);  // Start
  struct Case {
    float frame;
    int fixedSteps;
  };
  // 0.07 s holds three 0.02 s steps and leaves 0.01; 0.005 then runs none; 0.005 more makes 0.02.
  for (Case c : {Case{0.07f, 3}, Case{0.005f, 0}, Case{0.005f, 1}, Case{0.0f, 0}}) {
    // Only the log is cleared; the time left over stays in the engine, so the cases depend on
    // their order.
    log.Clear();
    engine.RunFrame(c.frame);
    EXPECT_EQ(log.Count("a.FixedUpdate"), c.fixedSteps) << "frame of " << c.frame << " s";
  }
}

TEST(Lifecycle, PhasesRunInFrameOrderAndCreationOrder) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  AddProbe(GameObject::Create("first"), log, "1");
  AddProbe(GameObject::Create("second"), log, "2");
  // One frame of exactly one fixed step makes every phase run once. Both probes finish a phase
  // before either enters the next.
  engine.RunFrame(0.02f);
  EXPECT_THAT(log.calls, ElementsAre("1.Awake", "1.OnEnable", "2.Awake", "2.OnEnable", "1.Start", "2.Start", "1.FixedUpdate",
                                     "2.FixedUpdate", "1.Update", "2.Update", "1.LateUpdate", "2.LateUpdate"));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivated) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  auto* parent = GameObject::Create("parent");
  // Turned off before the child exists, so the child's probe is never active at creation and its
  // Awake is held back.
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent->transform());
  AddProbe(child, log, "c");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.calls.empty());
  // The child's own flag stays on; the parent's state shows only in activeInHierarchy.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_THAT(log.calls, ElementsAre("c.Awake", "c.OnEnable"));
  // Awake runs once in a lifetime but OnEnable on every activation: on, off, on gives one Awake,
  // two OnEnable and one OnDisable.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log.Count("c.Awake"), 1);
  EXPECT_EQ(log.Count("c.OnDisable"), 1);
  EXPECT_EQ(log.Count("c.OnEnable"), 2);
}

TEST(Lifecycle, DisabledBehaviourIsNotTickedButStillWakes) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  Probe* p;
  {
    // The scope holds Awake back until it closes. Without it, Awake and OnEnable would run inside
    // AddComponent, before the log is set and the probe disabled.
    PrefabScope scope;
    p = GameObject::Create("a")->AddComponent<Probe>();
    p->log = &log;
    p->SetEnabled(false);
  }
  EXPECT_THAT(log.calls, ElementsAre("p.Awake"));
  engine.RunFrame(0.02f);
  // Still only Awake: a disabled behaviour gets neither Start nor updates, and its Start waits for
  // the first frame after it is enabled.
  EXPECT_EQ(log.calls.size(), 1u);
  p->SetEnabled(true);
  engine.RunFrame(0.02f);
  EXPECT_EQ(log.Count("p.OnEnable"), 1);
  EXPECT_EQ(log.Count("p.Start"), 1);
  EXPECT_EQ(log.Count("p.Update"), 1);
}

TEST(Lifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    CallLog* log = nullptr;
    bool spawned = false;
    void Update() override {
      // Without this guard the second frame would create another object, whose callbacks would mix
      // with those of the first.
      if (spawned) return;
      spawned = true;
      AddProbe(GameObject::Create("late"), *log, "late");
    }
  };
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  GameObject::Create("s")->AddComponent<Spawner>()->log = &log;
  engine.RunFrame(kFrame);
  EXPECT_THAT(log.calls, ElementsAre("late.Awake", "late.OnEnable"));
  engine.RunFrame(kFrame);
  // Entries 0 and 1 are the creation callbacks from the first frame, so index 2 is the first thing
  // the second frame logged.
  EXPECT_EQ(log.calls[2], "late.Start");
  EXPECT_EQ(log.Count("late.Update"), 1);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsTestAbsent) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  AddProbe(child, log, "c");
  Ref<GameObject> parentRef = parent;
  Ref<Probe> probeRef = child->GetComponent<Probe>();
  engine.RunFrame(kFrame);

  // Destroying the parent takes the child and its components along, so the probe on the child gets
  // OnDisable and OnDestroy once each and both references go false.
  Object::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there for the rest of the frame
  engine.RunFrame(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(log.Count("c.OnDisable"), 1);
  EXPECT_EQ(log.Count("c.OnDestroy"), 1);
  EXPECT_EQ(engine.objects().size(), 0u);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  auto* go = GameObject::Create("a");
  Ref<Probe> p = AddProbe(go, log, "p");
  Object::Destroy(p.get());
  Object::Destroy(p.get());  // twice is harmless
  engine.RunFrame(kFrame);
  EXPECT_FALSE(p);
  // The component is gone from its object's list while the object itself can still be used.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(log.Count("p.OnDestroy"), 1);
  EXPECT_EQ(go->components().size(), 1u);  // the transform
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Engine engine;
  Ref<GameObject> go = GameObject::Create("a");
  Object::Destroy(go.get(), 0.5f);
  // 25 frames of 1/60 s make about 0.42 s, short of the 0.5 s delay; the 10 further frames bring
  // it to about 0.58 s, past it.
  for (int i = 0; i < 25; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(go);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(go);
}

TEST(Lifecycle, ApplicationEventsReachActiveListeners) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  AddProbe(GameObject::Create("a"), log, "a");
  auto* off = GameObject::Create("b");
  AddProbe(off, log, "b");
  off->SetActive(false);
  // Drops the creation callbacks and the OnDisable of "b", so only the application events remain
  // to compare.
  log.Clear();
  engine.SendApplicationFocus(false);
  engine.SendApplicationQuit();
  EXPECT_THAT(log.calls, ElementsAre("a.Focus(false)", "a.Quit"));
}

TEST(Lifecycle, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  CallLog log;  // outlives the engine, whose tear-down still logs
  Engine engine;
  auto* a = GameObject::Create("a");
  Probe* p = AddProbe(a, log, "a");
  a->SetActive(false);
  // The object still exists, but a search without the flag passes over it while it is inactive.
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Probe>(true), p);
  a->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Probe>(), p);
}
