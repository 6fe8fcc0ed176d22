// Joints hold bodies together and within their limits.
#include "PhysicsFixture.h"

#include "platform/physics/HingeJoint.h"

TEST_F(PhysicsTest, HingedDoorSwingsAboutItsAxisWithinLimits) {
  // A door 1 m wide hinged to the world along its left edge, given a spin about y.
  GameObject* door = Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
  auto* rb = door->AddComponent<Rigidbody>();
  auto* hinge = door->AddComponent<HingeJoint>();
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetAxis(Vector3::up());
  hinge->SetLimits(true, -30, 30);
  Steps(1);
  rb->SetAngularVelocity({0, 3, 0});

  float widest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    float yaw = Mathf::DeltaAngle(0.0f, door->transform()->eulerAngles().y);
    widest = std::max(widest, std::abs(yaw));
    // The hinge edge stays put and the door stays upright under gravity.
    ASSERT_LT(Vector3::Distance(door->transform()->TransformPoint({-0.5f, 0, 0}), Vector3(0, 1, 0)), 0.02f);
    ASSERT_GT(Vector3::Dot(door->transform()->up(), Vector3::up()), 0.999f);
  }
  EXPECT_GT(widest, 25.0f);
  EXPECT_LT(widest, 33.0f);
}
