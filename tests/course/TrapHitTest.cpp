// What traps do to whoever enters their hit zones: a rotating bar and a guillotine blade, built
// from the real prefabs, against the real runner and chaser prefabs.
#include <gtest/gtest.h>

#include <string>

#include "CourseRig.h"
#include "content/course/TrapPrefabs.h"
#include "course/MovingTrapController.h"
#include "course/RotatingTrapController.h"

namespace {
const Vector3 kTrapAt{0.0f, 0.0f, 10.0f};

enum class Zone { RotatingBar, HitZone };
const char* NameOf(Zone z) { return z == Zone::RotatingBar ? "rotating bar" : "hit zone"; }

// A standing bar across the course (speed 0), or a guillotine blade held down across it.
GameObject* BuildZone(CourseRig& rig, Zone zone) {
  PrefabScope scope;
  GameObject* trap = nullptr;
  if (zone == Zone::RotatingBar) {
    trap = TrapPrefabs::Rotator(nullptr, rig.parts);
    trap->GetComponent<RotatingTrapController>()->SetRotationSpeed(0.0f);
  } else {
    trap = TrapPrefabs::Gyotin(nullptr, rig.parts);
    auto* blade = trap->GetComponent<MovingTrapController>();
    blade->isMove = false;
    blade->movingPart->transform()->SetLocalPosition(blade->movingPartFinalPos);
  }
  trap->transform()->SetPosition(kTrapAt);
  return trap;
}

// Moves an object into the zone and gives the physics a few steps to notice.
void Enter(CourseRig& rig, Transform* who, const Vector3& offset) {
  who->SetPosition(kTrapAt + offset);
  rig.Frames(3);
}
}  // namespace

TEST(TrapHitTest, BothZonesKnockOutChasersAndKnockBackTheRunnerEvenWhenStandingStill) {
  for (Zone zone : {Zone::RotatingBar, Zone::HitZone}) {
    CourseRig rig;
    GameObject* trap = BuildZone(rig, zone);
    Player* runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, 0.0f});
    Agent* chaser = rig.AddChaser({1.5f, 0.0f, -6.0f});
    rig.Frames(2);
    const Quaternion pose = trap->transform()->rotation();
    EXPECT_FALSE(runner->isHit) << NameOf(zone);
    EXPECT_FALSE(CourseRig::KnockedOut(*chaser)) << NameOf(zone);

    Enter(rig, runner->transform(), {0.3f, CourseRig::kRunnerHeight, 0.0f});
    EXPECT_TRUE(runner->isHit) << NameOf(zone);
    Enter(rig, chaser->transform(), {1.5f, 0.0f, 0.0f});
    EXPECT_TRUE(CourseRig::KnockedOut(*chaser)) << NameOf(zone);
    EXPECT_TRUE(Quaternion::Angle(pose, trap->transform()->rotation()) < 1e-3f) << NameOf(zone);
  }
}

TEST(TrapHitTest, ARunnerAlreadyHitOrDeadIsNotKnockedBack) {
  for (Zone zone : {Zone::RotatingBar, Zone::HitZone}) {
    for (bool dead : {false, true}) {
      CourseRig rig;
      BuildZone(rig, zone);
      Player* runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, 0.0f});
      rig.Frames(2);
      runner->isHit = !dead;
      runner->isDead = dead;
      const Vector3 body = runner->player->localPosition();
      Enter(rig, runner->transform(), {0.3f, CourseRig::kRunnerHeight, 0.0f});
      rig.Frames(20);
      const std::string what = std::string(NameOf(zone)) + (dead ? ", dead" : ", hit");
      EXPECT_EQ(runner->player->localPosition(), body) << what;
      EXPECT_EQ(runner->isHit, !dead) << what;
    }
  }
}

// A chaser's collider named like the runner's: a hit zone only knocks the chaser out, a rotating
// trap also knocks the level's runner back, wherever the runner is.
TEST(TrapHitTest, AChaserNamedPlayerIsTheRunnerOnlyForARotatingTrap) {
  for (Zone zone : {Zone::RotatingBar, Zone::HitZone}) {
    CourseRig rig;
    BuildZone(rig, zone);
    Player* runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, -20.0f});
    Agent* chaser = rig.AddChaser({1.5f, 0.0f, -6.0f});
    chaser->gameObject()->SetName("Player");
    rig.Frames(2);
    Enter(rig, chaser->transform(), {1.5f, 0.0f, 0.0f});
    EXPECT_TRUE(CourseRig::KnockedOut(*chaser)) << NameOf(zone);
    EXPECT_EQ(runner->isHit, zone == Zone::RotatingBar) << NameOf(zone);
  }
}

TEST(TrapHitTest, AChaserIsKnockedOutOnceAndRemovedThreeSecondsLater) {
  CourseRig rig;
  GameObject* trap = BuildZone(rig, Zone::RotatingBar);
  trap->GetComponent<RotatingTrapController>()->SetRotationSpeed(720.0f);
  Agent* chaser = rig.AddChaser(kTrapAt + Vector3(1.5f, 0.0f, 0.0f));
  rig.Frames(3);
  ASSERT_TRUE(CourseRig::KnockedOut(*chaser));
  // The bar sweeps over the spot four times more; only the first hit started a removal timer.
  rig.Seconds(1.0f);
  EXPECT_EQ(rig.engine.routineCount(), 1);
  EXPECT_TRUE(chaser->gameObject()->activeSelf());
  rig.Seconds(2.1f);
  EXPECT_FALSE(chaser->gameObject()->activeSelf());
}

TEST(TrapHitTest, ARotatingTrapTurnsAboutItsAxisByItsSpeedEveryPhysicsStep) {
  struct Case {
    RotationAxis axis;
    float speed;
  };
  // In one second the fast ones turn past 90, 180 and 270 degrees, where read-back Euler angles
  // fold over.
  for (Case c : {Case{RotationAxis::X, 30.0f}, Case{RotationAxis::Y, -45.0f}, Case{RotationAxis::Z, 60.0f},
                 Case{RotationAxis::X, 120.0f}, Case{RotationAxis::X, -200.0f}, Case{RotationAxis::X, 300.0f},
                 Case{RotationAxis::Y, 300.0f}, Case{RotationAxis::Z, -300.0f}}) {
    SCOPED_TRACE(::testing::Message() << "axis " << static_cast<int>(c.axis) << " at " << c.speed);
    CourseRig rig;
    GameObject* go = GameObject::Create("Trap");
    go->transform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    auto* trap = go->AddComponent<RotatingTrapController>();
    trap->rotationAxis = c.axis;
    trap->SetRotationSpeed(c.speed);
    auto* steps = go->AddComponent<StepCounter>();
    rig.Seconds(1.0f);
    Vector3 axis;
    axis[static_cast<int>(c.axis)] = 1.0f;
    const float turned = c.speed * Time::fixedDeltaTime * static_cast<float>(steps->steps);
    const Quaternion expected = Quaternion::Euler(0.0f, 30.0f, 0.0f) * Quaternion::AngleAxis(turned, axis);
    // Angle() reads anything under about 0.16 degrees as 0 and nothing finer above it.
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), expected), 0.5f);
    EXPECT_GT(steps->steps, 45);
  }
}
