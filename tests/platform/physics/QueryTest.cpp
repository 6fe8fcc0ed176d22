// Ray casts and overlap spheres, against colliders of every kind and state.
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {
// One ray and the hit it should give. On a miss, expected is null and distance is not read.
struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  int layerMask;
  const char* expected;  // nullptr: no hit
  float distance;
};
}  // namespace

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // Along +z from the origin: a trigger zone at z 2..3, a thin wall on the ignore-ray-cast layer
  // at z 4, a wall at z 6..7 and a far sphere at z 9..10; behind, a chaser's kinematic capsule;
  // a floor mesh 2 m below, facing up.
  void SetUp() override {
    Box("Zone", {0, 0, 2.5f}, {1, 1, 1}, true);
    // Spans z 3.9 to 4.1, so a ray from z 3.5 that is allowed to see this layer meets it after
    // 0.4.
    Box("Hidden", {0, 0, 4}, {1, 1, 0.2f})->SetLayer(Layers::IgnoreRaycast);
    Box("Wall", {0, 0, 6.5f}, {1, 1, 1});
    Sphere("Far", {0, 0, 9.5f}, 0.5f);
    GameObject* chaser = GameObject::Create("Chaser");
    chaser->transform()->SetPosition({0, 0, -3});
    Kinematic(chaser);
    chaser->AddComponent<CapsuleCollider>()->SetHeight(1.8f);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -2, 0});
    // The vertex order decides which side can be hit: (0,0,40) x (40,0,40), the first triangle's
    // edges from vertex 0, points to +y. Reversing the indices would swap the results of
    // MeshFrontFace and MeshBackFaceSkipped.
    floor->AddComponent<MeshCollider>()->SetMesh({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}},
                                                 {0, 1, 2, 0, 2, 3});
  }
};

// No step runs between SetUp and the casts, so the queries have to find colliders that were only
// just created.
TEST_P(RaycastTest, ReportsNearestHit) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.layerMask);
  ASSERT_EQ(found, c.expected != nullptr);
  // The overload without a hit record must agree with the one that fills it, for misses as well as
  // hits.
  EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.layerMask), found);
  if (!found) return;
  EXPECT_EQ(hit.collider->name(), c.expected);
  EXPECT_EQ(hit.transform(), hit.collider->transform());
  EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  // Distance is measured in metres along the unit direction, not in multiples of the vector passed
  // in. UnnormalisedDirection starts at z 4.5 with direction (0,0,5) and must report 1.5, which
  // puts the point at z 6.
  Vector3 expectedPoint = glm::vec3(c.origin) + glm::vec3(c.direction.normalized()) * c.distance;
  EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 2e-3f);
  // Holds because each ray in the table meets its surface head-on. A new case with a slanting ray
  // would need its own expected normal.
  EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.normalized()), -1.0f, 1e-3f);
}

constexpr int kAll = Physics::AllLayers;
constexpr int kDefault = Physics::DefaultRaycastLayers;
// Distances follow from the faces laid out in SetUp. From z 2.5 the ray starts inside Zone, skips
// it and meets Wall at z 6, giving 3.5; from z 8 going back it meets Wall's other face at z 7,
// giving 1. MaxDistanceShort reaches only z 5.5, half a metre before Wall. The ground ray starts
// in the middle of the chaser's capsule and must pass out of it to the floor 2 m below.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastTest,
    ::testing::Values(RayCase{"TriggerIsHit", {0, 0, 0}, {0, 0, 1}, Physics::Infinity, kDefault, "Zone", 2.0f},
                      RayCase{"OriginInsideIsSkipped", {0, 0, 2.5f}, {0, 0, 1}, Physics::Infinity, kDefault, "Wall", 3.5f},
                      RayCase{"IgnoreRaycastLayerSkipped", {0, 0, 3.5f}, {0, 0, 1}, Physics::Infinity, kDefault, "Wall", 2.5f},
                      RayCase{"IgnoreRaycastLayerWhenAsked", {0, 0, 3.5f}, {0, 0, 1}, Physics::Infinity, kAll, "Hidden", 0.4f},
                      RayCase{"NearestOfTwo", {0, 0, 8}, {0, 0, -1}, Physics::Infinity, kDefault, "Wall", 1.0f},
                      RayCase{"InsideWallSeesFarSphere", {0, 0, 6.9f}, {0, 0, 1}, Physics::Infinity, kDefault, "Far", 2.1f},
                      RayCase{"MaxDistanceShort", {0, 0, 4.5f}, {0, 0, 1}, 1.0f, kDefault, nullptr, 0},
                      RayCase{"UnnormalisedDirection", {0, 0, 4.5f}, {0, 0, 5}, 10.0f, kDefault, "Wall", 1.5f},
                      RayCase{"GroundRayFromInsideBody", {0, 0, -3}, {0, -1, 0}, Physics::Infinity, kDefault, "Floor", 2.0f},
                      RayCase{"MeshFrontFace", {3, 5, 0}, {0, -1, 0}, Physics::Infinity, kDefault, "Floor", 7.0f},
                      RayCase{"MeshBackFaceSkipped", {3, -5, 0}, {0, 1, 0}, Physics::Infinity, kDefault, nullptr, 0},
                      RayCase{"Nothing", {0, 0, 0}, {1, 0, 0}, Physics::Infinity, kDefault, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaySeesMovedAndRemovedCollidersAtOnce) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {1, 1, 1});
  Steps(1);
  RaycastHit hit;
  // From here on no step runs, so each cast has to pick up the latest move, disable or
  // deactivation by itself. The near face is now at 3 - 0.5 = 2.5.
  wall->transform()->SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  wall->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(PhysicsTest, RayHitsPartOfABodyOnAChildObject) {
  GameObject* chaser = GameObject::Create("Chaser");
  chaser->transform()->SetPosition({0, 0, 5});
  Kinematic(chaser);
  GameObject* part = Box("Head", {0, 1, 5}, {0.5f, 0.5f, 0.5f});
  // Reparenting keeps the world position: Head stays at z 5, so its near face is at 4.75. Body's
  // top is at y 0.5, which leaves the ray at y 1 free to reach Head.
  part->transform()->SetParent(chaser->transform());
  Sphere("Body", {0, 0, 5}, 0.5f)->transform()->SetParent(chaser->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->name(), "Head");
  EXPECT_EQ(hit.rigidbody(), chaser->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  // The body moves as one: its parts follow the root.
  chaser->transform()->SetPosition({0, 0, 8});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
  // A part moved within its body is found where it went, the body staying put.
  part->transform()->SetLocalPosition({0, 2, 0});
  // Head now spans y 1.75 to 2.25, so the ray at y 1 passes between it and Body. The unchanged
  // 7.75 in the next cast shows that the root is still at z 8.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->name(), "Head");
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
}

// Creation order is C, A, B, so a result sorted by name would fail. A is a trigger on the ignored
// layer and B is kinematic, yet both count; Off would overlap too but is inactive.
TEST_F(PhysicsTest, OverlapSphereFindsAllLayersInCreationOrder) {
  GameObject* c = Box("C", {1, 0, 0}, {1, 1, 1});
  Sphere("A", {0, 0, 1}, 0.5f, true)->SetLayer(Layers::IgnoreRaycast);
  Box("Far", {10, 0, 0}, {1, 1, 1});
  GameObject* b = Sphere("B", {-1.2f, 0, 0}, 0.5f);
  Kinematic(b);
  GameObject* off = Box("Off", {0, 0, -1}, {1, 1, 1});
  off->SetActive(false);

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* x : cs) out.push_back(x->name());
    return out;
  };
  // Nearest surfaces to the centre: C at 0.5, A at 0.5 and B at 1.2 - 0.5 = 0.7, all within 1. The
  // 0.3 sphere below reaches none of them until C is moved onto it.
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 1.0f)), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 1.0f, ~(1 << Layers::IgnoreRaycast))),
            (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 0.3f)), std::vector<std::string>{});
  c->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 0.3f)), std::vector<std::string>{"C"});
}

TEST_F(PhysicsTest, ScaleFollowsTransform) {
  // The bomb's trigger swells by scale.
  GameObject* bomb = Sphere("Bomb", {0, 0, 0}, 0.5f, true);
  Sphere("Chaser", {2, 0, 0}, 0.3f);
  // Bomb ends at x 0.5 before it is scaled, so the single result is Chaser, which covers x 1.7 to
  // 2.3.
  EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 0.1f).size() == 1);
  bomb->transform()->SetLocalScale({4, 1, 1});
  // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 4 = 2. The query
  // at x 1.8 is therefore inside both Bomb and Chaser, and Bomb comes first because it was created
  // first.
  auto found = Physics::OverlapSphere({1.8f, 0, 0}, 0.05f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), "Bomb");
  Bounds b = bomb->GetComponent<SphereCollider>()->bounds();
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-3f);
  // The y scale is still 1, so 2 here shows that the x factor sets the radius on every axis.
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-3f);
}
