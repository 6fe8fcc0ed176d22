// The chaser zones on real trigger contacts: who counts as the runner, when the level's end
// silences them, and the activation zone using itself up.
#include <gtest/gtest.h>

#include "chasers/AgentActivationAreaController.h"
#include "chasers/AgentEatPlayerController.h"
#include "chasers/AgentTurnToPlayerController.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Moves a box in and out of trigger zones and counts how often each zone calls its listeners. The
// physics engine delivers the contacts, so the zones are tested through real enter and exit events
// rather than direct calls. A case sets the game state first, then creates the zone and hooks up a
// counter, and only then moves the visitor in from outside.
constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kOutside(0, 0, -10);

class AgentZonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Disabled so that the manager does not run its own updates over the states the tests set by
    // hand.
    gm->SetEnabled(false);
    gm->gameStates = GameStates::Wait;
  }
  template <class Zone>
  Zone* MakeZone() {
    GameObject* go = GameObject::Create("Zone");
    go->SetLayer(Layers::IgnoreRaycast);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    return go->AddComponent<Zone>();
  }
  /// Something that walks in and out of zones: a solid box on a kinematic body.
  GameObject* Visitor(const std::string& name, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(kOutside);
    // Kinematic, so gravity leaves it where MoveTo puts it.
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<BoxCollider>();
    return go;
  }
  void MoveTo(GameObject* go, const Vector3& p) {
    go->transform()->SetPosition(p);
    // A frame of 1/60 s is shorter than a physics step of 0.02 s, so a single frame may pass
    // without one. Three frames make 0.05 s, enough for the contact to be noticed.
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  }
  static ZoneEventList Counter(int& count) {
    // The listener keeps a reference to the caller's counter, which has to live as long as the
    // zone can fire.
    return {[&count] { ++count; }};
  }

  // A member, so the engine already exists when SetUp creates the first object.
  Engine engine;
  GameManager* gm = nullptr;
};

// Here the tag decides and the name does not: "Runner" tagged Player fires, "Player" without the
// tag does not.
TEST_F(AgentZonesTest, AnActivationZoneFiresOnceForAColliderTaggedPlayerWhateverTheState) {
  struct Case {
    const char* name;
    const char* tag;
    GameStates state;
    bool fires;
  } cases[] = {
      {"Runner", "Player", GameStates::Wait, true},
      {"Runner", "Player", GameStates::Fail, true},
      {"Player", "Untagged", GameStates::Wait, false},
      {"Agent", "Agent", GameStates::Wait, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " tagged " << c.tag);
    gm->gameStates = c.state;
    auto* zone = MakeZone<AgentActivationAreaController>();
    zone->transform()->SetPosition({0, 0, 0});
    int fired = 0;
    zone->action = Counter(fired);
    GameObject* visitor = Visitor(c.name, c.tag);
    MoveTo(visitor, {0, 0, 0});
    EXPECT_EQ(fired, c.fires ? 1 : 0);
    EXPECT_EQ(zone->gameObject()->activeSelf(), !c.fires) << "a zone that fired is used up";
    // Leaves and enters again, since staying inside would produce no second enter event and prove
    // nothing about the zone being used up.
    MoveTo(visitor, kOutside);
    MoveTo(visitor, {0, 0, 0});
    EXPECT_EQ(fired, c.fires ? 1 : 0) << "and fires no more";
    visitor->SetActive(false);
    zone->gameObject()->SetActive(false);
  }
}

// The reverse of the activation zone: the name "Player" decides, even untagged, while "Body" with
// the Player tag is ignored. Each entry counts, so two visits give 2.
TEST_F(AgentZonesTest, AnEatZoneFiresOnEveryEntryOfTheRunnersBodyWhileTheLevelRuns) {
  struct Case {
    const char* name;
    const char* tag;
    GameStates state;
    int fires;  // over two entries
  } cases[] = {
      {"Player", "Untagged", GameStates::Wait, 2},
      {"Player", "Player", GameStates::Play, 2},
      {"Body", "Player", GameStates::Wait, 0},
      {"Player", "Player", GameStates::Success, 0},
      {"Player", "Player", GameStates::Fail, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " in state " << static_cast<int>(c.state));
    gm->gameStates = c.state;
    auto* zone = MakeZone<AgentEatPlayerController>();
    int fired = 0;
    zone->action_ToEat = Counter(fired);
    GameObject* visitor = Visitor(c.name, c.tag);
    MoveTo(visitor, {0, 0, 0});
    MoveTo(visitor, kOutside);
    MoveTo(visitor, {0, 0, 0});
    EXPECT_EQ(fired, c.fires);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    visitor->SetActive(false);
    zone->gameObject()->SetActive(false);
  }
}

TEST_F(AgentZonesTest, ATurnZoneTurnsChasersToTheRunnerAndBackOnlyWhileTheLevelRuns) {
  auto* zone = MakeZone<AgentTurnToPlayerController>();
  int toPlayer = 0;
  int toForward = 0;
  zone->action_ToPlayer = Counter(toPlayer);
  zone->action_ToForward = Counter(toForward);
  zone->action_ToForward.push_back(nullptr);  // an unset entry is skipped
  GameObject* runner = Visitor("Player", "Player");

  MoveTo(runner, {0, 0, 0});
  EXPECT_EQ(toPlayer, 1);
  EXPECT_EQ(toForward, 0);
  MoveTo(runner, kOutside);
  EXPECT_EQ(toForward, 1);

  MoveTo(runner, {0, 0, 0});
  // The level is won while the runner stands inside. The entry just before still counted, which
  // makes toPlayer 2, but the exit and the next entry find the level over and add nothing.
  gm->gameStates = GameStates::Success;
  MoveTo(runner, kOutside);
  EXPECT_EQ(toPlayer, 2);
  EXPECT_EQ(toForward, 1) << "leaving after the level was won fires nothing";
  MoveTo(runner, {0, 0, 0});
  EXPECT_EQ(toPlayer, 2);
}

}  // namespace
