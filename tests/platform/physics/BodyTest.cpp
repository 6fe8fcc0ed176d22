// Rigid bodies: kinematic and dynamic motion, switching between them, teleports.
#include "PhysicsFixture.h"

#include "platform/physics/PhysicsWorld.h"

// Follows one body from kinematic to dynamic and back, with a check on position and velocity after
// each switch.
TEST_F(PhysicsTest, KinematicBodySwitchedToDynamicFallsFreely) {
  GameObject* chaser = Sphere("Chaser", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Kinematic(chaser);
  // Kinematic: it goes where its transform is put, and gravity does nothing.
  chaser->transform()->SetPosition({1, 20, 0});
  Steps(10);
  // Exact, since a kinematic body takes its pose from the transform and the simulation must not
  // alter it.
  EXPECT_EQ(chaser->transform()->position(), Vector3(1, 20, 0));

  rb->SetIsKinematic(false);
  const int steps = 50;
  Steps(steps);
  // Semi-implicit Euler: y drops g·dt²·n(n+1)/2, within a step of ½·g·t².
  float t = steps * kStep;
  // If 50 steps make 1 s, as the next test expects, this is 4.905 m, while the stepped sum is
  // about 5.0 m. The tolerance of about 0.2 m covers the difference.
  float expected = 0.5f * 9.81f * t * t;
  float fallen = 20.0f - chaser->transform()->position().y;
  EXPECT_NEAR(fallen, expected, 9.81f * t * kStep);
  EXPECT_NEAR(rb->velocity().y, -9.81f * t, 1e-2f);
  // Being moved by hand while kinematic must not leave any sideways speed behind.
  EXPECT_FLOAT_EQ(chaser->transform()->position().x, 1.0f);

  // Back to kinematic: it stops where it is.
  rb->SetIsKinematic(true);
  // Read right after the switch, so any drift from the speed of the fall would show in the steps
  // that follow.
  Vector3 stopped = chaser->transform()->position();
  Steps(10);
  EXPECT_EQ(chaser->transform()->position(), stopped);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
}

// 3 m/s over 50 steps must give 3 m, so the test also pins the step at 0.02 s and rules out any
// noticeable damping.
TEST_F(PhysicsTest, DynamicBodyWithoutGravityKeepsItsVelocity) {
  GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 3});
  Steps(50);
  EXPECT_NEAR(ball->transform()->position().z, 3.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsADynamicBody) {
  GameObject* ball = Sphere("Ball", {0, 5, 0}, 0.5f);
  ball->AddComponent<Rigidbody>();
  Steps(10);
  // Set in mid-fall: the next step has to start from the new place instead of writing the
  // simulated one over it.
  ball->transform()->SetPosition({3, 50, 0});
  Steps(1);
  EXPECT_NEAR(ball->transform()->position().x, 3.0f, 1e-4f);
  // The body keeps falling during that one step, so the check leaves room below 50.
  EXPECT_GT(ball->transform()->position().y, 49.0f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOne) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  Kinematic(pusher);
  // Lets the crate come to rest on the floor before anything pushes it.
  Steps(20);
  for (int i = 0; i < 50; ++i) {
    // 50 moves of 0.05 m take the pusher from x = -2 to 0.5. With a step after each move, it
    // pushes the crate along instead of jumping into it.
    pusher->transform()->Translate({0.05f, 0, 0});
    Steps(1);
  }
  // The pusher's front ends at x = 0.5 + 0.5; the crate is ahead of it.
  EXPECT_GT(crate->transform()->position().x, 1.4f);
}

TEST_F(PhysicsTest, SameStepsGiveSameResults) {
  // Both runs share one physics world, so each has to clear away everything it made.
  auto run = [this]() {
    std::vector<GameObject*> made;
    made.push_back(Box("Floor", {0, -0.5f, 0}, {20, 1, 20}));
    std::vector<Vector3> out;
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
      // Every ball is a little to the side of the one below, so the stack topples and the result
      // depends on many contacts.
      GameObject* b = Sphere("Ball", {0.3f * i, 1.0f + 1.1f * i, 0.1f * i}, 0.5f);
      b->AddComponent<Rigidbody>();
      balls.push_back(b);
      made.push_back(b);
    }
    Steps(120);
    for (GameObject* b : balls) out.push_back(b->transform()->position());
    for (GameObject* go : made) Object::Destroy(go);
    // One more step after Destroy, so that the first run's bodies are gone before the second run
    // builds in the same place.
    Steps(1);
    return out;
  };
  // Compares all six positions exactly; a difference in contact order would soon grow into a
  // visible one.
  EXPECT_EQ(run(), run());
}
