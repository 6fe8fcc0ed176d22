// A ragdoll built from a bone hierarchy: off until switched on, then falls and comes to rest.
#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"

namespace {
/// A small humanoid standing with its feet at `feet`: pelvis, spine, head, arms and legs.
Ragdoll* MakeRagdoll(const Vector3& feet) {
  GameObject* root = GameObject::Create("Ragdoll");
  root->transform()->SetPosition(feet);
  // Positions are relative to the parent bone, so heights add up along the chain: pelvis 1.0,
  // spine 1.2 and head 1.75 above the feet.
  auto bone = [](const char* name, Transform* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
  };
  Transform* pelvis = bone("Pelvis", root->transform(), {0, 1.0f, 0});
  Transform* spine = bone("Spine", pelvis, {0, 0.2f, 0});
  Transform* head = bone("Head", spine, {0, 0.55f, 0});
  Transform* armL = bone("ArmL", spine, {-0.3f, 0.4f, 0});
  Transform* armR = bone("ArmR", spine, {0.3f, 0.4f, 0});
  Transform* legL = bone("LegL", pelvis, {-0.15f, -0.1f, 0});
  Transform* legR = bone("LegR", pelvis, {0.15f, -0.1f, 0});

  // No parent is set, which makes this the root of the joint tree: its body gets no
  // CharacterJoint.
  RagdollBone pelvisBone;
  pelvisBone.bone = pelvis;
  pelvisBone.shape = RagdollBone::Shape::Box;
  pelvisBone.size = {0.4f, 0.2f, 0.2f};
  pelvisBone.mass = 3;
  // The centre is an offset from the bone, which sits at the joint end of the limb. ArmL's bone is
  // at x -0.3 and its centre 0.25 further out, so the capsule covers x -0.8 to -0.3. Legs end
  // 0.045 above the feet position, just clear of a floor there.
  auto capsule = [](Transform* b, Transform* parent, float radius, float height, Vector3 center,
                    CapsuleCollider::Direction dir) {
    RagdollBone r;
    r.bone = b;
    r.parent = parent;
    r.radius = radius;
    r.height = height;
    r.center = center;
    r.direction = dir;
    return r;
  };
  // The tests index bodies() and colliders() in this order: 0 is the pelvis, 1 the spine.
  std::vector<RagdollBone> bones{
      pelvisBone,
      capsule(spine, pelvis, 0.15f, 0.5f, {0, 0.2f, 0}, CapsuleCollider::Y),
      capsule(head, spine, 0.12f, 0.24f, {0, 0.12f, 0}, CapsuleCollider::Y),
      capsule(armL, spine, 0.06f, 0.5f, {-0.25f, 0, 0}, CapsuleCollider::X),
      capsule(armR, spine, 0.06f, 0.5f, {0.25f, 0, 0}, CapsuleCollider::X),
      capsule(legL, pelvis, 0.08f, 0.85f, {0, -0.43f, 0}, CapsuleCollider::Y),
      capsule(legR, pelvis, 0.08f, 0.85f, {0, -0.43f, 0}, CapsuleCollider::Y),
  };
  auto* ragdoll = root->AddComponent<Ragdoll>();
  ragdoll->Build(bones);
  return ragdoll;
}
}  // namespace

TEST_F(PhysicsTest, RagdollIsOffUntilSwitchedOn) {
  Ragdoll* ragdoll = MakeRagdoll({0, 0, 0});
  ASSERT_EQ(ragdoll->bodies().size(), 7u);
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
  for (size_t i = 0; i < ragdoll->bodies().size(); ++i) {
    EXPECT_TRUE(ragdoll->bodies()[i]->isKinematic());
    EXPECT_FALSE(ragdoll->colliders()[i]->enabled());
  }
  EXPECT_EQ(ragdoll->bodies()[0]->GetComponent<CharacterJoint>(), nullptr);
  EXPECT_EQ(ragdoll->bodies()[1]->GetComponent<CharacterJoint>()->connectedBody(), ragdoll->bodies()[0]);
  // The spine capsule covers y 1.15 to 1.65, so this ray would hit it if its collider were on.
  EXPECT_FALSE(Physics::Raycast({0, 1.3f, -3}, Vector3::forward()));
}

TEST_F(PhysicsTest, RagdollSwitchedOnFallsAndComesToRestOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Ragdoll* ragdoll = MakeRagdoll({0, 2, 0});
  Transform* head = ragdoll->transform()->Find("Pelvis/Spine/Head");
  Transform* pelvis = ragdoll->transform()->Find("Pelvis");
  // Comes before the push, because the bodies are kinematic until the ragdoll is switched on.
  ragdoll->SetActive(true);
  // Tip it over: the spine starts with a push forward.
  ragdoll->bodies()[1]->SetVelocity({0, 0, 1.5f});
  // With the feet at y 2 the spine covers y 3.15 to 3.65. The cast comes before any step, so the
  // colliders must be in the world as soon as the switch returns.
  EXPECT_TRUE(Physics::Raycast({0, 3.3f, -3}, Vector3::forward()));

  Steps(25);
  // The pelvis starts at y 3. Half a second of free fall would take it down about 1.2 m, so this
  // bound only asks that it has clearly begun to drop.
  EXPECT_LT(pelvis->position().y, 2.9f);  // falling

  Steps(500);  // 10 s
  float top = 0.0f;
  for (size_t i = 0; i < ragdoll->bodies().size(); ++i) {
    Rigidbody* rb = ragdoll->bodies()[i];
    Bounds b = ragdoll->colliders()[i]->bounds();
    // The floor's top is at y 0; the margin allows 5 cm of contact overlap.
    EXPECT_GT(b.min().y, -0.05f) << rb->name() << " sank into the floor";
    EXPECT_LT(rb->velocity().magnitude(), 0.05f) << rb->name() << " still moves";
    top = std::max(top, b.max().y);
  }
  // Lying down, not standing: nothing is higher than a body's thickness or two.
  EXPECT_LT(top, 0.8f);
  EXPECT_LT(head->position().y, 0.6f);
  // The joints held: the head stays next to the spine.
  EXPECT_LT(Vector3::Distance(head->position(), head->parent()->position()), 0.7f);
}

TEST_F(PhysicsTest, RagdollSwitchedOffStopsAndHides) {
  // There is no floor, so the bodies are still falling when they are switched off after 0.2 s.
  Ragdoll* ragdoll = MakeRagdoll({0, 5, 0});
  ragdoll->SetActive(true);
  Steps(10);
  ragdoll->SetActive(false);
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
  for (Rigidbody* rb : ragdoll->bodies()) EXPECT_TRUE(rb->isKinematic());
  for (Collider* c : ragdoll->colliders()) EXPECT_FALSE(c->enabled());
}
