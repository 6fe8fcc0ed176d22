// Trigger and collision callbacks: who hears them, how often, and when they stop.
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

TEST_F(PhysicsTest, BoxMovingThroughTriggerEntersAndExitsOnce) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* mover = Box("Mover", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
  Kinematic(mover);
  auto* moverLog = mover->AddComponent<ContactLog>();

  // 0.1 m per step from z = -3 to z = 3: inside while |z| < 1.25.
  int enteredAt = -1;
  int exitedAt = -1;
  for (int i = 1; i <= 60; ++i) {
    mover->transform()->SetPosition({0, 0, -3 + 0.1f * i});
    Steps(1);
    if (enteredAt < 0 && zoneLog->Count("Enter:Mover") == 1) enteredAt = i;
    if (exitedAt < 0 && zoneLog->Count("Exit:Mover") == 1) exitedAt = i;
  }
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Enter:Mover", "Exit:Mover"}));
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
  EXPECT_NEAR(-3 + 0.1f * enteredAt, -1.25f, 0.11f);
  EXPECT_NEAR(-3 + 0.1f * exitedAt, 1.25f, 0.11f);
}

TEST_F(PhysicsTest, RotatingStaticTrapHitsKinematicCapsule) {
  // A bar turning about y, like a rotating trap, sweeps over a capsule standing 2 m away.
  GameObject* trap = Box("Trap", {0, 1, 0}, {5, 0.3f, 0.3f}, true);
  auto* trapLog = trap->AddComponent<ContactLog>();
  GameObject* chaser = GameObject::Create("Chaser");
  chaser->SetTag("Agent");
  chaser->transform()->SetPosition({0, 1, 2});
  auto* capsule = chaser->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  Kinematic(chaser);
  auto* chaserLog = chaser->AddComponent<ContactLog>();

  Steps(5);
  EXPECT_TRUE(trapLog->events.empty());
  for (int i = 0; i < 45 && trapLog->events.empty(); ++i) {
    trap->transform()->Rotate({0, 4, 0});
    Steps(1);
  }
  ASSERT_EQ(trapLog->events, std::vector<std::string>{"Enter:Chaser"});
  EXPECT_EQ(chaserLog->events, std::vector<std::string>{"Enter:Trap"});
  // Hit when the bar's half-width reaches the capsule's side: about 90° - asin(0.45 / 2).
  float angle = trap->transform()->eulerAngles().y;
  EXPECT_GT(angle, 60.0f);
  EXPECT_LT(angle, 90.0f);
}

TEST_F(PhysicsTest, StaticPairsNeverReport) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  Sphere("Ball", {-0.5f, 0, 0}, 0.4f, true);
  GameObject* moving = Box("Moving", {0, 3, 0}, {1, 1, 1});
  Steps(3);
  moving->transform()->SetPosition({0, 0, 0});
  Steps(3);
  EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(PhysicsTest, ContactsReachTheBodysObjectFromAChildCollider) {
  // The runner's layout: a body on the root, its trigger collider on a child named "Player".
  GameObject* runner = GameObject::Create("Runner");
  Kinematic(runner);
  auto* rootLog = runner->AddComponent<ContactLog>();
  GameObject* child = GameObject::Create("Player", runner->transform());
  auto* trigger = child->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  auto* childLog = child->AddComponent<ContactLog>();
  GameObject* key = Box("Key", {0, 0, 3}, {1, 1, 1}, true);
  auto* keyLog = key->AddComponent<ContactLog>();

  runner->transform()->SetPosition({0, 0, 3});
  Steps(1);
  EXPECT_EQ(trigger->attachedRigidbody(), runner->GetComponent<Rigidbody>());
  EXPECT_EQ(keyLog->events, std::vector<std::string>{"Enter:Player"});
  EXPECT_EQ(childLog->events, std::vector<std::string>{"Enter:Key"});
  EXPECT_EQ(rootLog->events, std::vector<std::string>{"Enter:Key"});
}

TEST_F(PhysicsTest, DisabledBehavioursStillHearContacts) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = zone->AddComponent<ContactLog>();
  log->SetEnabled(false);
  GameObject* mover = Box("Mover", {0, 0, 5}, {1, 1, 1});
  Kinematic(mover);
  mover->transform()->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(log->events, std::vector<std::string>{"Enter:Mover"});
}

/// Leaving the world, by either path, ends the pair without an exit; coming back while still
/// overlapping enters again.
class LeaveWorld : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveWorld, RemovesColliderFromContactsSilently) {
  bool deactivate = GetParam();
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* mover = Box("Mover", {0, 0, 5}, {1, 1, 1});
  Kinematic(mover);
  mover->transform()->SetPosition({0, 0, 0});
  Steps(2);
  ASSERT_EQ(zoneLog->events, std::vector<std::string>{"Enter:Mover"});

  auto leave = [&](bool back) {
    if (deactivate) {
      mover->SetActive(back);
    } else {
      mover->GetComponent<BoxCollider>()->SetEnabled(back);
    }
  };
  leave(false);
  Steps(3);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Enter:Mover"});
  leave(true);
  Steps(1);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Enter:Mover", "Enter:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, LeaveWorld, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DeactivatedObject" : "DisabledCollider"; });

TEST_F(PhysicsTest, CallbackThatDisablesTheOtherColliderIsSafe) {
  // A trap knocks a chaser out by turning its collider off from inside the callback.
  class Knockout : public Behaviour {
   public:
    int hits = 0;
    void OnTriggerEnter(Collider& other) override {
      ++hits;
      other.SetEnabled(false);
    }
  };
  GameObject* trap = Box("Trap", {0, 0, 0}, {3, 1, 1}, true);
  auto* knockout = trap->AddComponent<Knockout>();
  std::vector<GameObject*> chasers;
  for (int i = 0; i < 3; ++i) {
    GameObject* c = Sphere("Chaser" + std::to_string(i), {-1.0f + i, 0, 4}, 0.3f);
    Kinematic(c);
    chasers.push_back(c);
  }
  for (GameObject* c : chasers) c->transform()->SetPosition(c->transform()->position() - Vector3(0, 0, 4));
  Steps(3);
  EXPECT_EQ(knockout->hits, 3);
}

TEST_F(PhysicsTest, FallingBodyHitsFloorOnceWithItsImpactVelocity) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* ball = Sphere("Ball", {0, 2, 0}, 0.5f);
  ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<ContactLog>();

  Steps(150);
  ASSERT_EQ(ballLog->events, std::vector<std::string>{"Hit:Floor"});
  EXPECT_EQ(floorLog->events, std::vector<std::string>{"Hit:Ball"});
  // Dropped 1.5 m: about sqrt(2 g h) = 5.4 m/s at impact.
  const Collision& seenByFloor = floorLog->hits[0];
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -5.4f, 0.4f);
  EXPECT_NEAR(seenByFloor.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(seenByFloor.normal.y, -1.0f, 1e-3f);  // from the ball towards the floor
  EXPECT_EQ(ballLog->hits[0].gameObject, floor);
  EXPECT_NEAR(ballLog->hits[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

/// A kinematic body meeting a static collider pushes nothing; the contact is still reported to
/// whichever side listens: the floor, the body's object, or the object of the body's part.
class KinematicContact : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KinematicContact, ReachesWhoeverListens) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  GameObject* runner = GameObject::Create("Runner");
  runner->transform()->SetPosition({0, 2, 0});
  Kinematic(runner);
  GameObject* body = Box("Body", {0, 2, 0}, {1, 1, 1});
  body->transform()->SetParent(runner->transform());
  std::string listener = GetParam();
  GameObject* listening = listener == "Floor" ? floor : listener == "Runner" ? runner : body;
  auto* log = listening->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_TRUE(log->events.empty());
  runner->transform()->SetPosition({0, 0.45f, 0});
  Steps(2);
  EXPECT_EQ(log->events, std::vector<std::string>{listener == "Floor" ? "Hit:Body" : "Hit:Floor"});
}

INSTANTIATE_TEST_SUITE_P(Physics, KinematicContact, ::testing::Values("Floor", "Runner", "Body"),
                         [](const auto& info) { return std::string(info.param); });

/// A listener that arrives while its kinematic body already rests in a static collider hears
/// the contact; one that leaves and comes back hears the next contact too.
TEST_F(PhysicsTest, ListenerAddedToAnUnheardOverlapHearsIt) {
  Box("Floor", {0, 0, 0}, {4, 1, 4});
  GameObject* crate = Box("Crate", {0, 0.9f, 0}, {1, 1, 1});
  Kinematic(crate);
  Steps(2);
  auto* log = crate->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"Hit:Floor"});

  Object::Destroy(log);
  crate->transform()->SetPosition({0, 5, 0});
  Steps(2);
  crate->transform()->SetPosition({0, 0.9f, 0});
  Steps(2);
  auto* again = crate->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(again->events, std::vector<std::string>{"Hit:Floor"});
}
