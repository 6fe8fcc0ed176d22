// Capturing an arranged scene into a layout: chasers with their tunings, traps with their
// per-kind parameters, the tiles in use, buildings, key and finish line.
#include <gtest/gtest.h>

#include "flow/SavedLevelData.h"
#include "flow/SavedLevelDataInspector.h"
#include "flow/TrapTypeDef.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shared/AgentObjectData.h"
#include "shared/CapturableAgent.h"
#include "shared/CapturableRotatingTrap.h"
#include "shared/CapturableWreckingBall.h"

namespace {
// Stand-ins for the chaser and trap components: they only hold what the capture reads.
class FakeChaser : public Behaviour, public CapturableAgent {
 public:
  // GetObjectData returns a reference to this member, so the reference is valid as long as the
  // component lives.
  std::shared_ptr<const AgentObjectData> data;
  const std::shared_ptr<const AgentObjectData>& GetObjectData() const override { return data; }
};
class FakeRotatingTrap : public Behaviour, public CapturableRotatingTrap {
 public:
  float speed = 0.0f;
  float GetRotationSpeed() const override { return speed; }
};
class FakeWreckingBall : public Behaviour, public CapturableWreckingBall {
 public:
  float start = 0.0f, animSpeed = 1.0f;
  float GetanimStartValue() const override { return start; }
  float GetAnimationSpeed() const override { return animSpeed; }
};

// Placed and Trap build small scenes by hand. Tests then either pass traps straight to
// data.FillTraps or hand whole object lists to a SavedLevelDataInspector. No frame is run; the
// capture works directly on the objects as they were placed.
class LayoutCapture : public ::testing::Test {
 protected:
  GameObject* Placed(const char* name, const Vector3& position, const Vector3& euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go;
  }
  // z serves as both the position along z and the angle about y, so each captured entry can be
  // traced to its trap: Trap(Door1, 30, 110) stands at z 30, is turned by 30 degrees and has speed
  // 110.
  TrapTypeDef* Trap(TrapType type, float z, float parameter = 0.0f) {
    GameObject* go = Placed("Trap", {0, 1.5f, z}, {0, z, 0});
    auto* def = go->AddComponent<TrapTypeDef>();
    def->Traptype = type;
    if (type == TrapType::WreckingBall) {
      auto* ball = go->AddComponent<FakeWreckingBall>();
      ball->start = parameter;
      // Twice the start value, so swapping the two wrecking ball lists would be noticed: a
      // parameter of 0.25 gives start 0.25 and speed 0.5.
      ball->animSpeed = parameter * 2;
    } else if (type != TrapType::Gyotin && type != TrapType::GyotinDouble) {
      go->AddComponent<FakeRotatingTrap>()->speed = parameter;
    }
    return def;
  }

  Engine engine;
  // Kept across the calls within one test, which lets a second FillTraps show whether it clears
  // the first result.
  SavedLevelData data;
};

// Compares each axis within 0.001, because angles set on a transform and read back can carry small
// float errors.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}
}  // namespace

TEST_F(LayoutCapture, PerKindParametersFollowTrapOrderWithinTheirKind) {
  // Eight traps but six with parameters: both Gyotin kinds appear in the type, position and
  // rotation lists and add nothing to the per-kind lists.
  std::vector<TrapTypeDef*> traps = {Trap(TrapType::Door1, 10, 90),           Trap(TrapType::Rotator, 20, 45),
                                     Trap(TrapType::Door1, 30, 110),          Trap(TrapType::Gyotin, 40),
                                     Trap(TrapType::WreckingBall, 50, 0.25f), Trap(TrapType::GyotinDouble, 60),
                                     Trap(TrapType::RotatorH, 70, 30),        Trap(TrapType::Door2, 80, 75)};
  ASSERT_TRUE(data.FillTraps(traps));
  EXPECT_EQ(data.trapCount, 8);
  EXPECT_EQ(data.trapTypes, (std::vector<TrapType>{TrapType::Door1, TrapType::Rotator, TrapType::Door1, TrapType::Gyotin,
                                                   TrapType::WreckingBall, TrapType::GyotinDouble, TrapType::RotatorH, TrapType::Door2}));
  EXPECT_EQ(data.door1TurnSpeed, (std::vector<float>{90, 110})) << "the first and third trap";
  // The Rotator is trap 1 but the first of its kind, so its speed is at index 0.
  EXPECT_EQ(data.rotatorTurnSpeed, (std::vector<float>{45}));
  EXPECT_EQ(data.rotatorTurnSpeedH, (std::vector<float>{30}));
  EXPECT_EQ(data.door2TurnSpeed, (std::vector<float>{75}));
  EXPECT_EQ(data.wreckingBallAnimStart, (std::vector<float>{0.25f}));
  EXPECT_EQ(data.wreckingBallAnimSpeed, (std::vector<float>{0.5f}));
  ASSERT_EQ(data.trapPosition.size(), 8u);
  ExpectNear(data.trapPosition[7], {0, 1.5f, 80}, "position of the last trap");
  ExpectNear(data.trapRotation[2], {0, 30, 0}, "rotation of the third trap");

  // A new capture replaces everything of the previous one.
  ASSERT_TRUE(data.FillTraps({}));
  // An empty trap list is a successful capture with zero traps, not a failure.
  EXPECT_EQ(data.trapCount, 0);
  EXPECT_TRUE(data.trapTypes.empty() && data.trapPosition.empty() && data.trapRotation.empty());
  for (const auto* list : {&data.door1TurnSpeed, &data.door2TurnSpeed, &data.rotatorTurnSpeed, &data.rotatorTurnSpeedH,
                           &data.wreckingBallAnimStart, &data.wreckingBallAnimSpeed}) {
    EXPECT_TRUE(list->empty());
  }
}

TEST_F(LayoutCapture, ATrapWithoutTheComponentItsKindNeedsFailsTheCapture) {
  // One kind that needs the rotating component and one that needs the wrecking ball component, so
  // both lookups are exercised.
  for (TrapType kind : {TrapType::Door2, TrapType::WreckingBall}) {
    TrapTypeDef* bare = Placed("Bare", {})->AddComponent<TrapTypeDef>();
    bare->Traptype = kind;
    // A new log for each kind, so the error from the first round cannot satisfy the check in the
    // second.
    LogCapture log;
    // A complete Rotator named 'Trap' comes first, so the capture has to get past a good entry and
    // then name the faulty one.
    EXPECT_FALSE(data.FillTraps({Trap(TrapType::Rotator, 5, 60), bare}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "trap 'Bare'"));
  }
}

TEST_F(LayoutCapture, TheInspectorCapturesChasersEnvironmentAndTraps) {
  // Both records hold default values and are equal in content; the later check tells them apart by
  // pointer alone.
  auto easy = std::make_shared<AgentObjectData>();
  auto giant = std::make_shared<AgentObjectData>();
  std::vector<GameObject*> chasers;
  for (const auto& [z, tuning] : std::vector<std::pair<float, std::shared_ptr<AgentObjectData>>>{{20, easy}, {24, giant}, {28, easy}}) {
    GameObject* go = Placed("Chaser", {1, 1.5f, z}, {0, 180, 0});
    go->AddComponent<FakeChaser>()->data = tuning;
    chasers.push_back(go);
  }
  // Tiles 1 and 3 are inactive: every active tile counts, wherever it stands.
  std::vector<GameObject*> tiles;
  // Five tiles less two inactive ones give a count of 3. Stopping at the first gap would give 1,
  // and counting up to the last active tile would give 5.
  for (int i = 0; i < 5; ++i) {
    tiles.push_back(Placed("Tile", {0, 1, 8.0f * static_cast<float>(i)}));
    if (i == 1 || i == 3) tiles.back()->SetActive(false);
  }
  GameObject* building = Placed("Building", {-9, 0, 12}, {0, 90, 0});
  // The capture takes the second child, whatever its name. Roof keeps its default position, so
  // reading the first child would not give the Ledge's (0, 3, -2.5).
  GameObject::Create("Roof", building->transform());
  GameObject::Create("Ledge", building->transform())->transform()->SetLocalPosition({0, 3, -2.5f});
  GameObject* key = Placed("Key", {0, 2, 60});
  key->SetActive(false);
  GameObject* finish = Placed("Finish", {0, 1.5f, 130});

  auto* inspector = GameObject::Create("Inspector")->AddComponent<SavedLevelDataInspector>();
  inspector->agent = chasers;
  inspector->trapTypeDefs = {Trap(TrapType::WreckingBall, 40, 0.5f)};
  inspector->platformQuad = tiles;
  inspector->buildings = {building};
  inspector->keyPos = key;
  inspector->finishlinePos = finish;
  // SaveLevel fills this object, so it has to be set before the call; the fixture's own data
  // member plays no part here.
  inspector->data = std::make_shared<SavedLevelData>();
  ASSERT_TRUE(inspector->SaveLevel());

  const SavedLevelData& d = *inspector->data;
  EXPECT_EQ(d.agentsCount, 3);
  // The first and third chasers share one tuning, and the list must repeat that pointer so that it
  // stays parallel to the positions.
  EXPECT_EQ(d.agentsData, (std::vector<std::shared_ptr<const AgentObjectData>>{easy, giant, easy}));
  ExpectNear(d.agentsPosition[1], {1, 1.5f, 24}, "chaser position");
  ExpectNear(d.agentsRotation[2], {0, 180, 0}, "chaser rotation");
  EXPECT_EQ(d.trapCount, 1);
  // The inspector reads traps from its TrapTypeDef list and their parameters from the component on
  // the same object, here the start value 0.5.
  EXPECT_EQ(d.wreckingBallAnimStart, (std::vector<float>{0.5f}));
  EXPECT_EQ(d.platformQuadCount, 3);
  EXPECT_FALSE(d.isKeyActive) << "an inactive key is stored as inactive";
  ExpectNear(d.keyPos, {0, 2, 60}, "its position is still stored");
  ExpectNear(d.finishlinePos, {0, 1.5f, 130}, "finish line");
  ASSERT_EQ(d.buildingsPos.size(), 1u);
  ExpectNear(d.buildingsPos[0], {-9, 0, 12}, "building position");
  ExpectNear(d.buildingRot[0], {0, 90, 0}, "building rotation");
  ExpectNear(d.buildingCrawlLocalPos[0], {0, 3, -2.5f}, "the second child's local position");
}
