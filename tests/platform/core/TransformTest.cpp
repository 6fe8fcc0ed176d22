// Math conventions (left-handed, y up, Z-X-Y Euler order) and the transform hierarchy.
#include <gtest/gtest.h>

#include "Probe.h"

namespace {
// The tolerance is absolute and applies to each component, so it suits the small values used here.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Pins the signs of all three axes: yaw takes forward to right, pitch takes forward to down, roll
// takes right to up.
TEST(MathConventions, YawTurnsForwardTowardsRightAndPitchTowardsDown) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // Z first, then X, then Y.
  Quaternion q = Quaternion::Euler(30, 60, 45);
  // The rightmost factor acts on the vector first, so the product reads Y * X * Z for an order of
  // Z, X, Y.
  Quaternion composed = Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 45);
  ExpectNear(q * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
}

// Several angle triples can describe one rotation, so the test compares what the rotations do to a
// vector, not the angles themselves.
TEST(MathConventions, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 5}, {45, 270, 0}, {0, 180, 90}, {80, 15, 300}};
  for (const Vector3& e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3), Quaternion::Euler(e) * Vector3(1, 2, 3));
    // The returned angles lie in [0, 360), so a turn of -10 degrees has to come back as 350.
    for (float c : {back.x, back.y, back.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
  }
}

// Directions need not have unit length. The last one is parallel to world up, where roll has no
// natural answer, so only the forward axis is checked.
TEST(MathConventions, LookRotationPointsForwardAlongTheDirection) {
  for (Vector3 d : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0)}) {
    ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
  }
  // A step of 3 covers part of a distance of 10, but a distance of 1 ends on the target without
  // overshooting.
  ExpectNear(Vector3::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  ExpectNear(Vector3::MoveTowards(Vector3(0, 0, 0), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  // The factor 1.5 is clamped to 1, which gives 10 and not 15.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  // The shorter way from 350 to 10 runs through 0, so the answer is +20 and not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
}

TEST(TransformHierarchy, WorldPoseComposesThroughParents) {
  Engine engine;
  auto* root = GameObject::Create("root");
  root->transform()->SetPosition({10, 0, 0});
  root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  root->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", root->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  // The child's local z of 1 is doubled by the scale and turned onto +x by the yaw: 10 + 2 = 12.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), Vector3::right());

  child->transform()->SetPosition({10, 4, 0});
  // The world offset {0, 4, 0} from the root is not changed by a yaw, and dividing by the scale of
  // 2 leaves {0, 2, 0}.
  ExpectNear(child->transform()->localPosition(), {0, 2, 0});
  ExpectNear(root->transform()->InverseTransformPoint(root->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformHierarchy, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Engine engine;
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({0, 5, 0});
  auto* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 1, 1});
  b->transform()->SetParent(a->transform());
  ExpectNear(b->transform()->position(), {1, 1, 1});
  // World y of 1 less the parent's 5 gives -4.
  ExpectNear(b->transform()->localPosition(), {1, -4, 1});
  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 0, 0});
  c->transform()->SetParent(a->transform(), false);
  // With false the local position stays {1, 0, 0}, so the object jumps to the parent's {0, 5, 0}
  // plus that.
  ExpectNear(c->transform()->position(), {1, 5, 0});
  // A parent cannot become its own descendant's child.
  a->transform()->SetParent(b->transform());
  // b is already a child of a, so the call is refused and a stays a root; accepting it would close
  // a loop in the parent chain.
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(TransformHierarchy, SiblingOrderAndFindByPath) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* x = GameObject::Create("x", root->transform());
  auto* y = GameObject::Create("y", root->transform());
  GameObject::Create("leaf", y->transform());
  EXPECT_EQ(x->transform()->GetSiblingIndex(), 0);
  // Moving x to the end shifts y down to index 0.
  x->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(0), y->transform());
  EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
  // The path starts below root, with a slash between levels. A missing last name gives null, not
  // the deepest match.
  EXPECT_EQ(root->transform()->Find("y/leaf")->gameObject()->name(), "leaf");
  EXPECT_EQ(root->transform()->Find("y/none"), nullptr);
}
