// The seven trap prefabs: each one's hit zones cover the hazard parts that are drawn, so a
// chaser touching what the player sees is knocked out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CourseRig.h"
#include "content/course/TrapPrefabs.h"
#include "course/MovingTrapController.h"
#include "course/RotatingTrapController.h"
#include "platform/render/MeshRenderer.h"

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
