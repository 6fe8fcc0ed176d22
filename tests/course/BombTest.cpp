// The runner's bomb on the real runner: detaching, the swell and its fade, vanishing, and the
// chasers its growing sphere reaches.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "content/course/BombPrefab.h"
#include "course/BombController.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Sets a real bomb on a real runner, sets it off and steps time to follow its size, alpha,
// position and effect on chasers. The bomb is built under the runner's body inside a prefab scope,
// and one frame runs before the rig zeroes the leap and the speed. Tests that need a moving runner
// set both again before ExplodeBomb. Alpha reads the fade from the renderer's property block, so
// it sees the value given to the renderer and not a copy kept by the bomb.
struct BombRig : CourseRig {
  Player* runner = nullptr;
  BombController* bomb = nullptr;

  BombRig() {
    runner = AddRunner({0.0f, 2.0f, 0.0f});
    {
      PrefabScope scope;
      bomb = BombPrefab::Build(runner->player, runner);
    }
    Frames(1);
    // A leap that lands where it starts and a runner that then stands: these tests watch the
    // sphere alone.
    runner->explosionArea = 0.0f;
    runner->speed = 0.0f;
  }
  float Alpha() const {
    return bomb->GetComponent<MeshRenderer>()->propertyBlock().GetColor(BombController::shaderPropertyId).a;
  }
};
}  // namespace

TEST(BombTest, TheBombLeavesItsCarrierSwellsToFullSizeWhileFadingAndVanishesATenthOfASecondLater) {
  BombRig rig;
  // Instance is static, so this also shows that no bomb from an earlier test is still registered
  // in its place.
  ASSERT_EQ(BombController::Instance.get(), rig.bomb);
  const Vector3 start = rig.bomb->transform()->localScale();
  const Vector3 full = rig.bomb->expansionRadius;
  // Taken before the explosion, because leaving the runner's hierarchy must not move the bomb in
  // the world.
  const Vector3 where = rig.bomb->transform()->position();

  rig.bomb->ExplodeBomb();
  EXPECT_EQ(rig.bomb->transform()->parent(), rig.runner->transform()->parent()) << "out of the runner's hierarchy";
  EXPECT_LT(Vector3::Distance(rig.bomb->transform()->position(), where), 1e-4f);
  EXPECT_FALSE(rig.runner->isActive()) << "the runner leaps";

  rig.Seconds(1.5f);
  // The swell is linear: after 1.5 s the scale is midway between start and full, and the alpha has
  // dropped to one half.
  const Vector3 half = start + (full - start) * 0.5f;
  EXPECT_NEAR(rig.bomb->transform()->localScale().x, half.x, 0.2f);
  EXPECT_NEAR(rig.Alpha(), 0.5f, 0.02f);

  // The last step of the swell sets the full size exactly, then it rests at full size.
  int frames = 0;
  // The limit of 120 frames ends the wait if the full size never comes.
  while (rig.bomb->transform()->localScale() != full && frames < 120) {
    rig.Frames(1);
    ++frames;
  }
  // Adds the frames counted to the 1.5 s already run and compares the sum with the configured
  // duration, allowing two and a half frames of rounding.
  EXPECT_NEAR(1.5f + static_cast<float>(frames) * CourseRig::kFrame, rig.bomb->animationTime, 2.5f * CourseRig::kFrame);
  EXPECT_LT(rig.Alpha(), 0.02f);
  rig.Frames(5);
  EXPECT_TRUE(rig.bomb->gameObject()->activeSelf()) << "resting at full size";
  // Five frames after full size the bomb is still there, and after seven it is gone; at 60 frames
  // a second a tenth of a second is six.
  rig.Frames(2);
  EXPECT_FALSE(rig.bomb->gameObject()->activeSelf());
}

TEST(BombTest, TheBombStaysWhereItWentOffWhileTheRunnerLeapsAndRunsOn) {
  BombRig rig;
  rig.runner->explosionArea = 12.0f;
  rig.runner->speed = 9.5f;
  rig.runner->SetRun();
  // Puts the body 1 m to the side of the runner's root, so a bomb that jumped to the root on
  // detaching would miss the recorded position.
  rig.runner->player->SetLocalPosition({1.0f, 0.0f, 0.0f});
  rig.Seconds(0.5f);
  const Vector3 where = rig.bomb->transform()->position();
  rig.bomb->ExplodeBomb();
  for (int i = 0; i < 6; ++i) {
    rig.Seconds(0.25f);
    EXPECT_LT(Vector3::Distance(rig.bomb->transform()->position(), where), 1e-3f) << "after " << 0.25f * static_cast<float>(i + 1) << " s";
  }
  // The leap alone covers 12 m, so passing that mark takes running after the landing as well.
  EXPECT_GT(rig.runner->transform()->position().z, where.z + 12.0f) << "the runner has leapt and runs on";
  EXPECT_TRUE(rig.runner->isActive());
}

TEST(BombTest, ChasersReachedByTheGrowingSphereFall) {
  BombRig rig;
  const Vector3 at = rig.bomb->transform()->position();
  // Seen from the bomb, this chaser is about 4.1 m away (4 across, 1 down) and the far one about
  // 9.1 m (9 back, 1 down).
  Agent* near = rig.AddChaser(at + Vector3(4.0f, -1.0f, 0.0f));
  Agent* far = rig.AddChaser(at + Vector3(0.0f, -1.0f, -9.0f));
  rig.Frames(2);
  rig.bomb->ExplodeBomb();
  rig.Seconds(1.0f);
  // Shows that the explosion itself drops nobody; the chaser falls only once the sphere has grown
  // to it.
  EXPECT_FALSE(CourseRig::Falling(*near)) << "not reached yet";
  rig.Seconds(1.5f);
  EXPECT_TRUE(CourseRig::Falling(*near));
  EXPECT_FALSE(CourseRig::Falling(*far)) << "beyond the full size";
}

TEST(BombTest, ASecondBombIsReportedAndNeverRecordedButStillDropsChasers) {
  BombRig rig;
  // Must be listening before the second bomb is built, since the error is logged by the time the
  // scope closes.
  LogCapture log;
  BombController* second = nullptr;
  {
    PrefabScope scope;
    second = BombPrefab::Build(nullptr, rig.runner);
    second->transform()->SetPosition({0.0f, 1.0f, 30.0f});
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BombController multiple instance"));
  EXPECT_EQ(BombController::Instance.get(), rig.bomb);
  // Stands 1 m below the second bomb and 30 m along the course from the first, so only the second
  // can reach it. ExplodeBomb is not called: the bomb drops the chaser without swelling.
  Agent* chaser = rig.AddChaser({0.0f, 0.0f, 30.0f});
  rig.Frames(3);
  EXPECT_TRUE(CourseRig::Falling(*chaser));
}
