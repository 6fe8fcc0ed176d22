// The level key on the real runner and the real key prefab: shown only while this level's key
// is still to be taken, picked up once by the runner's trigger collider, and hidden after its
// burst; and the self-counting key that can be reset.
#include <gtest/gtest.h>

#include <memory>

#include "CourseRig.h"
#include "content/course/KeyPrefab.h"
#include "course/KeyCollect.h"
#include "course/KeyGoldScript.h"
#include "persistence/DataModel.h"
#include "persistence/LevelData.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Key state and count are static, so each rig starts them afresh; otherwise a key taken in one
// loop pass would count as taken in the next. The destructor drops the state before the base rig
// takes down its engine.
struct KeyRig : CourseRig {
  KeyCollect* key = nullptr;
  KeyRig() {
    LevelData::levelKeyState = std::make_unique<LevelKeyState>();
    LevelData::totalCollectedKeyCount = 0;
    PrefabScope scope;
    key = KeyPrefab::Build(nullptr, parts);
    key->transform()->SetPosition({0.0f, CourseRig::kRunnerHeight, 0.0f});
  }
  ~KeyRig() { LevelData::levelKeyState.reset(); }
  // Level assembly shows the key of a layout that has one.
  void Place() {
    // Tests that need a key already taken must set that state before calling this, since the key
    // decides whether to hide on its first frames.
    key->gameObject()->SetActive(true);
    Frames(2);
  }
  // The model is found by its place as the first child, so this depends on the order in which the
  // prefab adds its children.
  GameObject* Model() const { return key->transform()->GetChild(0)->gameObject(); }
};

// A kinematic sphere tagged "Player", alone or on a child of a plain object, moved by hand.
Transform* TaggedProbe(const Vector3& at, bool withParent) {
  GameObject* go = GameObject::Create("Player");
  go->SetTag("Player");
  go->AddComponent<SphereCollider>()->SetRadius(0.3f);
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  if (withParent) go->transform()->SetParent(GameObject::Create("Carrier")->transform());
  go->transform()->SetPosition(at);
  return go->transform();
}
}  // namespace

// The runner starts 4 units short of the key and is then set right onto it, so the pickup has a
// clear before and after.
TEST(KeyTest, TheRunnerPicksTheKeyUpOnceAndItHidesAfterItsBurst) {
  KeyRig rig;
  rig.Place();
  ASSERT_TRUE(rig.key->gameObject()->activeSelf());
  Player* runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, -4.0f});
  rig.Frames(2);
  runner->transform()->SetPosition({0.0f, CourseRig::kRunnerHeight, 0.0f});
  rig.Frames(2);
  EXPECT_FALSE(rig.Model()->activeSelf()) << "the model goes at once";
  EXPECT_TRUE(rig.key->collectParticle->isPlaying());
  EXPECT_FALSE(rig.key->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(LevelData::GetKeyState());
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 1);
  // Together with the two frames above this is about 0.43 s after the move, and the next wait
  // brings it to about 0.58 s. The key must hide between the two.
  rig.Seconds(0.4f);
  EXPECT_TRUE(rig.key->gameObject()->activeSelf()) << "the burst still flies";
  rig.Seconds(0.15f);
  EXPECT_FALSE(rig.key->gameObject()->activeSelf());

  // Through the spot again: no second key.
  runner->transform()->SetPosition({0.0f, CourseRig::kRunnerHeight, -4.0f});
  rig.Frames(2);
  runner->transform()->SetPosition({0.0f, CourseRig::kRunnerHeight, 0.0f});
  rig.Frames(2);
  // The count is checked and not the key state, which would read true after a second pickup as
  // well.
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 1);
}

// The probe has the same name, tag and collider in both passes; just the parent differs. Without
// one, neither the key state nor the model may change.
TEST(KeyTest, OnlyATaggedColliderOnAChildPicksTheKeyUp) {
  for (bool withParent : {false, true}) {
    KeyRig rig;
    rig.Place();
    Transform* probe = TaggedProbe({0.0f, CourseRig::kRunnerHeight, -5.0f}, withParent);
    rig.Frames(2);
    probe->SetPosition({0.0f, CourseRig::kRunnerHeight, 0.0f});
    rig.Frames(2);
    EXPECT_EQ(LevelData::GetKeyState(), withParent) << (withParent ? "on a child" : "without a parent");
    EXPECT_EQ(rig.Model()->activeSelf(), !withParent);
  }
}

TEST(KeyTest, AKeyAlreadyCollectedInThisLevelHidesOnItsFirstFrame) {
  for (bool collected : {false, true}) {
    KeyRig rig;
    // Set before the key is shown, so it is in place for the first frame. The pass with false
    // makes sure that a key still to be taken does not hide as well.
    LevelData::SetLevelKeyState(collected);
    rig.Place();
    EXPECT_EQ(rig.key->gameObject()->activeSelf(), !collected);
  }
}

namespace {
// The delays run on a hand-driven clock. TearDown takes that clock away from Delay before the
// members are destroyed, and the engine, declared after the clock, is destroyed before it.
class KeyGoldScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Delay::UseClock(&clock);
    // These settings are shared by the tests, so they are reset before each one; the counts of 1
    // and 2 expected below start from nothing.
    for (const char* setting : {"KeyCount", "SonKeyLeveli"}) TavoSDK::DataModel::ResetData(setting);
    GameObject* go = GameObject::Create("GoldKey");
    key = go->AddComponent<KeyGoldScript>();
    key->colliderim = go->AddComponent<SphereCollider>();
    key->colliderim->SetIsTrigger(true);
    key->keySelf = GameObject::Create("Model", go->transform());
    GameObject* effect = GameObject::Create("Effect", go->transform());
    key->effect = effect->AddComponent<ParticleSystem>();
    // A second particle system below the effect, so the tests can tell whether starting the effect
    // plays nested systems too.
    GameObject::Create("Sparks", effect->transform())->AddComponent<ParticleSystem>();
    effect->SetActive(false);
    // Comes last because the fields it works on have to be wired up first.
    key->ResetAll();
  }
  void TearDown() override { Delay::UseClock(nullptr); }
  // The clock jumps by the whole time but the engine runs a single frame, so Wait(0.4) moves
  // delays on by 0.4 s and frame time by just 1/60 s.
  void Wait(double seconds) {
    clock.Advance(seconds);
    engine.RunFrame(1.0f / 60.0f);
  }
  ManualClock clock;
  Engine engine;
  KeyGoldScript* key = nullptr;
};
}  // namespace

TEST_F(KeyGoldScriptTest, StartingTwiceCountsOneKeyAndTheObjectHidesHalfASecondLater) {
  key->StartAnimation();
  key->StartAnimation();
  EXPECT_EQ(TavoSDK::DataModel::KeyCount(), 1);
  EXPECT_EQ((*TavoSDK::DataModel::SonKeyLeveli())[1], 1);
  EXPECT_FALSE(key->colliderim->enabled());
  EXPECT_FALSE(key->keySelf->activeSelf());
  for (ParticleSystem* burst : key->effect->GetComponentsInChildren<ParticleSystem>()) EXPECT_TRUE(burst->isPlaying());
  Wait(0.4);
  EXPECT_TRUE(key->gameObject()->activeSelf());
  // The clock now stands at 0.5 s, exactly when the hide is due, so the delay must fire on
  // reaching its time and not a frame later.
  Wait(0.1);
  EXPECT_FALSE(key->gameObject()->activeSelf());
}

TEST_F(KeyGoldScriptTest, AResetWithinHalfASecondKeepsTheKeyAndLetsItBeTakenAgain) {
  key->StartAnimation();
  Wait(0.3);
  key->ResetAll();
  // The hide from the first start was due at 0.5 s and the clock now reads 1.3 s, so the key is
  // still showing only if the reset cancelled it.
  Wait(1.0);
  EXPECT_TRUE(key->gameObject()->activeSelf());
  EXPECT_TRUE(key->keySelf->activeSelf());
  EXPECT_TRUE(key->colliderim->enabled());
  EXPECT_FALSE(key->effect->gameObject()->activeSelf());
  key->StartAnimation();
  // A reset makes the key available again but does not take back the one already counted, so the
  // second start brings the total to 2.
  EXPECT_EQ(TavoSDK::DataModel::KeyCount(), 2);
}
