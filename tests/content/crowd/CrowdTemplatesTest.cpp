// The spectator templates: what each copy is made of, and the rigid spectator's cheer and its
// "Offset" phase as the skinned crowd generator sets them.
#include <gtest/gtest.h>

#include "content/crowd/BakedSpectator.h"
#include "content/crowd/CrowdTemplates.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Makes spectators from the two crowd templates and inspects the copies, first the baked instanced
// kind, then the rigid animated kind. A template is a callable that returns a new spectator on
// each call, so the tests call it repeatedly and compare the results. The rigid tests set the
// phase before any frame runs, then step the engine and read joint heights through WorldOf. A path
// that is not found reads as the world origin, so without "Hips" all three heights in the phase
// test would be 0 and its last check would fail.
Vector3 WorldOf(GameObject* go, std::string_view path) {
  Transform* t = go->transform()->Find(path);
  return t ? t->position() : Vector3::zero();
}

TEST(CrowdTemplates, InstancedCopiesShareOneMaterialAndTheBakedClip) {
  // Created before the engine, so errors logged while the engine starts or the template is built
  // count in the final check too.
  LogCapture log;
  Engine engine;
  CrowdTemplate make = CrowdTemplates::InstancedSpectator(SpectatorClip::Cheer);
  ASSERT_TRUE(make);
  GameObject* a = make();
  GameObject* b = make();
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  ASSERT_TRUE(ra && rb && ra->mesh && rb->mesh);
  EXPECT_EQ(ra->sharedMaterial, rb->sharedMaterial) << "one material, so the copies batch";
  EXPECT_TRUE(ra->sharedMaterial->enableInstancing);
  EXPECT_NE(ra->mesh, rb->mesh) << "consecutive copies wear different shirts";
  auto* player = a->GetComponent<GPUAnimationPlayer>();
  ASSERT_TRUE(player && player->gpuAnimationConfig);
  EXPECT_EQ(player->gpuAnimationConfig->animationName, "Spectator_Cheer");
  // Compares pointers: both players must hold the same configuration object, not equal copies.
  EXPECT_EQ(player->gpuAnimationConfig, b->GetComponent<GPUAnimationPlayer>()->gpuAnimationConfig);
  // The keyword and the texture are read only after a frame, once the players have had an update.
  engine.RunFrame(1 / 60.f);
  EXPECT_TRUE(ra->sharedMaterial->IsKeywordEnabled("ROOTON")) << "the cheer steps sideways by root motion";
  EXPECT_EQ(player->texture, b->GetComponent<GPUAnimationPlayer>()->texture);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(CrowdTemplates, MissingBakedFilesAreReportedByName) {
  LogCapture log;
  // The load must return an empty result for a missing folder, and the log must give the full path
  // of the mesh file.
  EXPECT_FALSE(BakedSpectator::Load("/nonexistent/anim"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/anim/Spectator.mesh.json"));
}

class RigidSpectatorTest : public ::testing::Test {
 protected:
  GameObject* Cheering(float offset) {
    GameObject* go = make();
    go->GetComponent<Animator>()->SetFloat("Offset", offset);
    return go;
  }
  // Must stay above the template: members are constructed in order of declaration, so the engine
  // already exists when the template is made.
  Engine engine;
  CrowdTemplate make = CrowdTemplates::SkinnedSpectator();
};

TEST_F(RigidSpectatorTest, CheersWithBothHandsAboveTheHead) {
  GameObject* fan = Cheering(0.0f);
  // Twenty steps of 1/30 s cover about 0.67 s of the cheer; the assertion stops at the first frame
  // where a hand drops to head height.
  for (int i = 0; i < 20; ++i) {
    engine.RunFrame(1 / 30.f);
    const float head = WorldOf(fan, "Hips/Spine/Head").y;
    for (const char* hand : {"Hips/Spine/ArmL/Forearm/Hand", "Hips/Spine/ArmR/Forearm/Hand"}) {
      ASSERT_GT(WorldOf(fan, hand).y, head) << hand << " at frame " << i;
    }
  }
}

TEST_F(RigidSpectatorTest, OffsetShiftsThePhaseOfTheCheer) {
  GameObject* a = Cheering(0.0f);
  GameObject* b = Cheering(0.0f);
  GameObject* c = Cheering(0.25f);
  // Place them apart so world positions compare only the pose.
  b->transform()->SetPosition({2, 0, 0});
  c->transform()->SetPosition({4, 0, 0});
  engine.RunFrame(0.1f);
  // Only heights are compared, so the sideways shifts of 2 and 4 m do not enter the result.
  const float ya = WorldOf(a, "Hips").y, yb = WorldOf(b, "Hips").y, yc = WorldOf(c, "Hips").y;
  EXPECT_FLOAT_EQ(ya, yb) << "same offset, same pose";
  EXPECT_GT(std::fabs(ya - yc), 0.02f) << "a quarter loop (half a hop) apart: one hops while the other crouches";
}

}  // namespace
