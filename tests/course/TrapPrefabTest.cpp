// The seven trap prefabs: each one's hit zones cover the hazard parts that are drawn, so a
// chaser touching what the player sees is knocked out; and none reaches up into the running
// camera's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CourseRig.h"
#include "content/course/TrapPrefabs.h"
#include "course/MovingTrapController.h"
#include "course/RotatingTrapController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "runner/CameraFollow.h"

namespace {
const Vector3 kTrapAt{0.0f, 0.0f, 20.0f};
// Height of the chaser capsule's middle above the chaser's root [Units: m].
constexpr float kChaserMiddle = 0.66f;

struct Kind {
  TrapType type;
  const char* name;
  std::vector<const char*> hazards;  // drawn parts, paths from the trap's root
};

// Stops the motion so each hazard stays where it was drawn: bars stand, blades hang down.
void Freeze(GameObject* trap) {
  if (auto* turning = trap->GetComponent<RotatingTrapController>()) turning->SetRotationSpeed(0.0f);
  for (auto* blade : trap->GetComponentsInChildren<MovingTrapController>()) {
    blade->isMove = false;
    blade->movingPart->transform()->SetLocalPosition(blade->movingPartFinalPos);
  }
}
}  // namespace

TEST(TrapPrefabTest, AChaserTouchingAnyDrawnHazardNearItsEndIsKnockedOut) {
  const Kind kinds[] = {
      {TrapType::Rotator, "Rotator", {"Bar"}},
      {TrapType::RotatorH, "RotatorH", {"Bar"}},
      {TrapType::Door1, "Door1", {"Leaf"}},
      {TrapType::Door2, "Door2", {"LeafL", "LeafR"}},
      {TrapType::Gyotin, "Gyotin", {"Blade/Steel"}},
      {TrapType::GyotinDouble, "GyotinDouble", {"Left/Blade/Steel", "Right/Blade/Steel"}},
      {TrapType::WreckingBall, "WreckingBall", {"Pivot/Ball"}},
  };
  for (const Kind& kind : kinds) {
    for (const char* hazard : kind.hazards) {
      CourseRig rig;
      GameObject* trap = nullptr;
      {
        PrefabScope scope;
        trap = TrapPrefabs::Build(kind.type, nullptr, rig.parts);
        trap->transform()->SetPosition(kTrapAt);
        Freeze(trap);
      }
      EXPECT_EQ(trap->name(), kind.name);
      Agent* chaser = rig.AddChaser({0.0f, 0.0f, -10.0f});
      rig.Frames(1);
      Transform* part = trap->transform()->Find(hazard);
      ASSERT_TRUE(part) << kind.name << " " << hazard;
      // Towards the outer end of the part along its length (x), where a short zone would miss.
      const Bounds drawn = part->gameObject()->GetComponent<MeshRenderer>()->bounds();
      Vector3 spot = drawn.center;
      const float outward = spot.x >= kTrapAt.x ? 1.0f : -1.0f;
      spot.x += outward * drawn.extents.x * 0.8f;
      chaser->transform()->SetPosition(spot - Vector3(0.0f, kChaserMiddle, 0.0f));
      rig.Frames(2);
      EXPECT_TRUE(CourseRig::KnockedOut(*chaser)) << kind.name << " " << hazard;
    }
  }
}

TEST(TrapPrefabTest, TheRunningCameraPassesAboveEveryPartOfEveryTrap) {
  // Traps stand on the course's top; the runner's root runs half a metre above it [Units: m].
  constexpr float kCourseTop = 1.5f;
  constexpr float kRunnerRoot = 2.0f;
  const TrapType kinds[] = {TrapType::Rotator, TrapType::RotatorH, TrapType::Door1, TrapType::Door2, TrapType::Gyotin, TrapType::GyotinDouble,
                            TrapType::WreckingBall};
  CourseRig rig;
  rig.AddRunner({0.0f, kRunnerRoot, 0.0f});
  const CameraFollow* follow = CameraFollow::Instance.get();
  ASSERT_NE(follow, nullptr);
  const Camera* camera = follow->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  // The near plane's corners reach a little further than its centre.
  const float cameraBottom = kRunnerRoot + follow->camFollowPos.y - 1.5f * camera->nearClipPlane;
  for (TrapType kind : kinds) {
    GameObject* trap = nullptr;
    {
      PrefabScope scope;
      trap = TrapPrefabs::Build(kind, nullptr, rig.parts);
      trap->transform()->SetPosition({0.0f, kCourseTop, 30.0f});
    }
    // Blades at both ends of their stroke.
    float top = -1.0f;
    std::vector<MovingTrapController*> blades = trap->GetComponentsInChildren<MovingTrapController>();
    for (bool up : {false, true}) {
      for (auto* blade : blades) blade->movingPart->transform()->SetLocalPosition(up ? blade->movingPartStartPos : blade->movingPartFinalPos);
      for (auto* r : trap->GetComponentsInChildren<MeshRenderer>()) top = std::max(top, r->bounds().max().y);
    }
    EXPECT_LT(top, cameraBottom) << trap->name() << ": the camera would cut through its top";
  }
}
