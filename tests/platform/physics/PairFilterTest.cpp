// Which overlapping pairs Bullet is asked to keep: only those where one side may push (a dynamic
// body), report (a trigger) or be heard (a behaviour that overrides OnCollisionEnter).
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
struct PairCase {
  const char* name;
  bool firstHasBody, firstKinematic, firstListens, secondTrigger, secondListens, firstUnderSecond;
  int pairs;
};

class PairFilter : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairFilter, KeepsOnlyPairsThatCanInteract) {
  const PairCase& c = GetParam();
  GameObject* second = Box("Second", {0, 0, 0}, {4, 1, 4}, c.secondTrigger);
  GameObject* first = Box("First", {0, 0.5f, 0}, {1, 1, 1});
  if (c.firstUnderSecond) first->transform()->SetParent(second->transform());
  if (c.firstHasBody) {
    Rigidbody* rb = (c.firstUnderSecond ? second : first)->AddComponent<Rigidbody>();
    rb->SetIsKinematic(c.firstKinematic);
    rb->SetUseGravity(false);
  }
  if (c.firstListens) first->AddComponent<ContactLog>();
  if (c.secondListens) second->AddComponent<ContactLog>();
  Steps(1);
  EXPECT_EQ(PhysicsWorld::Get().overlappingPairCount(), c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Physics, PairFilter,
                         ::testing::Values(PairCase{"BothStatic", false, false, false, false, true, false, 0},
                                           PairCase{"KinematicOnStaticUnheard", true, true, false, false, false, false, 0},
                                           PairCase{"KinematicHeard", true, true, true, false, false, false, 1},
                                           PairCase{"StaticHeard", true, true, false, false, true, false, 1},
                                           PairCase{"KinematicInTrigger", true, true, false, true, false, false, 1},
                                           PairCase{"DynamicOnStatic", true, false, false, false, false, false, 1},
                                           PairCase{"PartsOfOneBody", true, false, true, false, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A listener that arrives while its kinematic body already rests in a static collider still
/// hears the contact, though the pair was kept out of the pair cache until then; one that
/// leaves and comes back hears the next contact too.
TEST_F(PhysicsTest, ListenerAddedToAnUnheardOverlapHearsIt) {
  Box("Floor", {0, 0, 0}, {4, 1, 4});
  GameObject* crate = Box("Crate", {0, 0.9f, 0}, {1, 1, 1});
  Kinematic(crate);
  Steps(2);
  ASSERT_EQ(PhysicsWorld::Get().overlappingPairCount(), 0);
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
}  // namespace
