// The moves without navigation on a real course: missing ground, the Giant's four rays, the
// jump over a "Drop" marker and its target, the climb-down, and the ragdoll of a trap hit.
#include <cmath>

#include "ChaserScene.h"
#include "platform/core/Time.h"

using namespace chaser_test;

namespace {

// Builds small scenes in which a chaser leaves navigation: it falls, jumps, climbs down or is
// knocked out. The usual order is to lay out the ground, bake it, place the runner and the chaser,
// release the chaser, and then run frames. Most scenes use a pad that navigation knows but physics
// does not, so the chaser can stand there while its downward rays see only what the test has put
// below. Scenes in a loop switch their objects off at the end, so that later cases do not find
// them.
class AgentMovesTest : public ChaserScene {
 protected:
  /// A small solid marker centred at `center`.
  GameObject* Marker(const Vector3& center, const std::string& tag, const Vector3& size = {0.5f, 0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(tag + "Marker");
    go->SetTag(tag);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  /// A "Drop" marker, a trigger that rays see and falling chasers pass through.
  GameObject* Drop(const Vector3& top, const Vector3& size) {
    GameObject* go = Box(top, size, {.walkable = false, .solid = true, .tag = "Untagged", .name = "Drop"});
    // Built solid to get a collider, then made a trigger so that it stops nobody.
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
  }
  /// A walkable pad that physics does not see: the chaser stands over whatever lies below.
  void Pad() {
    Box({0, 1.5f, 0}, {3, 1, 3}, {.walkable = true, .solid = false});
    Bake();
  }
  static bool Kinematic(const Agent* a) { return a->rgbd->isKinematic(); }
};

TEST_F(AgentMovesTest, OverEmptySpaceOnlyAGiantFallsOthersKeepTheirLastDestination) {
  Pad();
  for (AgentHardnessLevel hardness : {AgentHardnessLevel::Medium, AgentHardnessLevel::Giant}) {
    const bool giant = hardness == AgentHardnessLevel::Giant;
    SCOPED_TRACE(giant ? "Giant" : "Medium");
    PlaceRunner({0, 1.5f, 20});
    Agent* agent = Chaser({0, 1.5f, 0}, hardness);
    Release(agent);
    const Vector3 before = agent->agent->destination();
    // The runner moves after the destination was noted, so a chaser that still steered would show
    // a different one.
    PlaceRunner({3, 1.5f, 25});
    Run(5);
    EXPECT_EQ(agent->isFallen, giant);
    EXPECT_EQ(agent->agent->enabled(), !giant);
    EXPECT_EQ(Kinematic(agent), !giant);
    // A Medium chaser without ground below neither falls nor steers: it stays on the pad in Idle,
    // with navigation on and its old destination.
    EXPECT_EQ(State(agent), giant ? AgentStates::Falling : AgentStates::Idle);
    if (!giant) {
      EXPECT_NEAR(Vector3::Distance(agent->agent->destination(), before), 0.0f, 0.01f);
    }
    agent->gameObject()->SetActive(false);
  }
}

TEST_F(AgentMovesTest, AGiantKeepsRunningWhileAnyOfItsFourRaysFindsGroundThatIsNotADrop) {
  struct Case {
    const char* what;
    Vector3 center, size;
    const char* name;
    bool runs;
  } cases[] = {
      {"nothing but the drop", {0, -50, 0}, {1, 1, 1}, "Far", false},
      {"ground below the front ray", {0, 0.5f, 4}, {2, 1, 2}, "Ground", true},
      {"ground below the right ray", {2.5f, 0.5f, 0}, {1, 1, 1}, "Ground", true},
      {"ground below the left ray", {-2.5f, 0.5f, 0}, {1, 1, 1}, "Ground", true},
      {"another drop on the right", {2.5f, 0.5f, 0}, {1, 1, 1}, "Drop", false},
  };
  Pad();
  // Narrow enough that the side rays start beside it.
  Drop({0, 1.3f, 0}, {1.6f, 0.4f, 3});
  PlaceRunner({0, 1.5f, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* ground = Marker(c.center, "Untagged", c.size);
    // The name decides what counts as a drop. The markers are all untagged, and the last two rows
    // on the right have the same place and size and differ only in name.
    ground->SetName(c.name);
    Agent* agent = Chaser({0, 1.5f, 0}, AgentHardnessLevel::Giant);
    Release(agent);
    engine.RunFrame(0.02f);
    EXPECT_EQ(agent->isFallen, !c.runs);
    EXPECT_EQ(Kinematic(agent), c.runs);
    EXPECT_EQ(State(agent), c.runs ? AgentStates::Run : AgentStates::Falling);
    agent->gameObject()->SetActive(false);
    ground->SetActive(false);
  }
}

TEST_F(AgentMovesTest, AJumpGoesToThePlatformNearestTheRunnerUnlessTheFirstColliderIsAsNear) {
  // Squared distances to the runner at (0, 1.5, 10): A 60.25, B 60.25 (a tie with A), C 57.25, E 160.25.
  const Vector3 A(2, 1.5f, 2.5f), B(-2, 1.5f, 2.5f), C(-1, 1.5f, 2.5f), E(2, 1.5f, -2.5f);
  // The first collider is the starting choice whatever its tag. A later one replaces it only if it
  // is tagged Platform and strictly nearer to the runner, so a tie at 60.25 stays with A, and C at
  // 57.25 without the tag does not displace E.
  struct Case {
    const char* what;
    Vector3 first;
    const char* firstTag;
    Vector3 second;
    const char* secondTag;
    Vector3 expected;
  } cases[] = {
      {"the first collider is nearer", A, "Untagged", E, "Platform", A},
      {"a later platform is nearer", E, "Untagged", C, "Platform", C},
      {"a tie keeps the first", A, "Untagged", B, "Platform", A},
      {"a nearer collider that is no platform", E, "Platform", C, "Untagged", E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of creation matters, since this marker has to be the first collider the chaser
    // finds.
    GameObject* first = Marker(c.first, c.firstTag);
    GameObject* second = Marker(c.second, c.secondTag);
    GameObject* drop = Drop({0, 1.3f, 0}, {3, 0.4f, 3});
    Pad();
    PlaceRunner({0, 1.5f, 10});
    auto data = Tuning(AgentHardnessLevel::Medium);
    data->AgentRadius = 4;
    Agent* agent = Chaser({0, 1.5f, 0}, data);
    agent->AnimTime = 0.5f;
    const float height = agent->transform()->position().y;
    Release(agent);
    engine.RunFrame(0.02f);
    EXPECT_EQ(State(agent), AgentStates::Jump);
    EXPECT_FALSE(agent->agent->enabled());
    EXPECT_FALSE(agent->isFallen) << "a jump does not count as fallen";
    Run(40);
    const Vector3 landed = agent->transform()->position();
    // Compared exactly, as the jump has to end on its target and not merely near it.
    EXPECT_EQ(landed.y, height) << "a jump keeps the chaser's height";
    EXPECT_EQ(landed.z, c.expected.z);
    // The side is left open, yet the targets stay distinguishable: A gives x 1 or 3, B gives -3 or
    // -1, so the tie case still shows which one won.
    EXPECT_EQ(std::fabs(landed.x - c.expected.x), 1.0f) << "one unit to either side";
    EXPECT_TRUE(agent->agent->enabled());
    for (GameObject* go : {first, second, drop, agent->gameObject()}) go->SetActive(false);
  }
}

TEST_F(AgentMovesTest, AChaserTooFarBehindTheRunnerFallsAtADropInsteadOfJumping) {
  // A platform is within reach, so the fall comes from the distance to the runner and not from a
  // lack of somewhere to land.
  Marker({2, 1.5f, 2.5f}, "Platform");
  Drop({0, 1.3f, 0}, {3, 0.4f, 3});
  Pad();
  PlaceRunner({0, 1.5f, 31});  // AgentFollowRadius is 30
  Agent* agent = Chaser({0, 1.5f, 0});
  Release(agent);
  engine.RunFrame(0.02f);
  EXPECT_TRUE(agent->isFallen);
  EXPECT_FALSE(Kinematic(agent));
  EXPECT_FALSE(agent->agent->enabled());
  EXPECT_EQ(State(agent), AgentStates::Falling);
  // Falling from 1.5 to -10 takes about 1.5 s at 9.81 m/s², so this leaves a second to spare.
  RunSeconds(2.5f);
  EXPECT_FALSE(agent->gameObject()->activeSelf()) << "dropped below -10 and removed";
}

TEST_F(AgentMovesTest, AClimbDownSlidesFaceDownToTheFixedHeightAndEndsOnTheFirstFramePastItsTime) {
  Box({0, 3, 0}, {4, 1, 6}, {.tag = "Untagged", .name = "Roof"});
  Box({0, 0.3f, 8}, {6, 1, 8}, {.walkable = false, .tag = "Untagged", .name = "Yard"});
  Bake();
  PlaceRunner({0, 0.3f, 12});
  Agent* agent = Chaser({0, 3, 2});
  agent->AnimTime = 0.5f;
  const Vector3 start = agent->transform()->position();
  // Guards the setup: a chaser that does not stand above this height would not be a case for the
  // climb-down.
  ASSERT_GT(start.y, agent->groundMaxY);
  Release(agent);

  // 0.1 s frames: the move starts in the first physics step (elapsed 0.02), then adds 0.1 per
  // frame; 0.5 + 2 s have passed on frame 26.
  engine.RunFrame(0.1f);
  EXPECT_TRUE(agent->isFallen);
  EXPECT_EQ(State(agent), AgentStates::Crawl);
  EXPECT_FALSE(agent->agent->enabled());
  EXPECT_NEAR(agent->transform()->forward().y, -1.0f, 1e-4f) << "lying face down";
  // The height is fixed and does not follow the yard's top at 0.3. The move keeps x and goes 2.5
  // forward, from about z 2 on the roof to 4.5, just past the yard's near edge at 4.
  const Vector3 target(start.x, 1.538952f, start.z + 2.5f);
  // After these frames 0.02 + 24 × 0.1 = 2.42 s have passed, still under 2.5. The next frame
  // brings 2.52 and ends the move.
  Run(24, 0.1f);
  EXPECT_TRUE(agent->isFallen);
  EXPECT_NE(agent->transform()->position(), target) << "frame 25 is still short of the target";
  Run(1, 0.1f);
  EXPECT_FALSE(agent->isFallen);
  EXPECT_TRUE(agent->agent->enabled());
  EXPECT_EQ(agent->transform()->position().y, 1.538952f);
  EXPECT_NEAR(agent->transform()->position().z, target.z, 1e-5f);
  EXPECT_NEAR(agent->transform()->position().x, target.x, 1e-5f);
}

/// A hit zone as traps have: knocks out every chaser that touches it.
class KnockOut : public Behaviour {
 public:
  int hits = 0;
  void OnTriggerEnter(Collider& other) override {
    if (!other.CompareTag("Agent")) return;
    // Counts entries only, so a trap that stays in contact adds nothing until the contact ends and
    // begins again.
    ++hits;
    other.GetComponent<Agent>()->SetRagdollStatus(true);
  }
};

TEST_F(AgentMovesTest, ATrapHitTumblesTheRagdollOnceAndRemovesTheChaserThreeSecondsLater) {
  Box({0, 1.5f, 10}, {12, 1, 40});
  Bake();
  Agent* agent = Chaser({0, 1.5f, 0});
  GameObject* trap = GameObject::Create("Trap");
  trap->transform()->SetPosition({0, 2, 8});
  trap->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* zone = trap->AddComponent<KnockOut>();
  // Stops the test here if there are no ragdoll bodies, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(agent->ragdollRgbd.empty());
  GameObject* hips = agent->ragdollRgbd.front()->gameObject();
  const float hipsHeight = hips->transform()->position().y;

  // The trap waited at z 8, out of touch, until the chaser was set up; moving it here makes the
  // contact begin now.
  trap->transform()->SetPosition(agent->transform()->position() + Vector3(0, 1, 0));
  Run(2);
  ASSERT_EQ(zone->hits, 1);
  for (GameObject* model : agent->charList) EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(hips->activeInHierarchy()) << "the ragdoll is shown";
  for (Collider* c : agent->ragdollCollider) EXPECT_TRUE(c->enabled());
  for (Rigidbody* b : agent->ragdollRgbd) EXPECT_FALSE(b->isKinematic());
  EXPECT_FALSE(agent->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(agent->isFallen);
  EXPECT_FALSE(agent->agent->enabled());

  // An enter event needs a new contact, so the trap goes away and comes back. Left in place, it
  // could not show whether the chaser can be hit twice.
  trap->transform()->SetPosition({0, 2, 8});
  Run(2);
  trap->transform()->SetPosition(agent->transform()->position() + Vector3(0, 1, 0));
  RunSeconds(1.0f);
  EXPECT_EQ(zone->hits, 1) << "a knocked-out chaser is not hit again";
  EXPECT_LT(hips->transform()->position().y, hipsHeight - 0.05f) << "the ragdoll slumps";

  // The waits straddle the three seconds: together with the earlier ones this comes to a little
  // over 2.8 s after the hit, and the next one to a little over 3.1 s.
  RunSeconds(1.8f);
  EXPECT_TRUE(agent->gameObject()->activeSelf());
  RunSeconds(0.3f);
  EXPECT_FALSE(agent->gameObject()->activeSelf());
}

}  // namespace
