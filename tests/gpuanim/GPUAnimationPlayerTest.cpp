/*
 * Drives GPUAnimationPlayer through whole engine frames and reads the results from the shared
 * material, the renderer's property block, the transform and the static texture cache. Spawn
 * builds an object with a renderer and a player on a config and raw texture data, and RunFrame
 * then sets the player up and advances it. A frame shows the clock's current position before
 * adding its own delta time, so the effect of a delta is seen one RunFrame later.
 */
#include <gtest/gtest.h>

#include "GPUAnimTestData.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using gpuanim_test::MakeConfig;
using gpuanim_test::MakeRaw;

namespace {

class GPUAnimationPlayerTest : public ::testing::Test {
 protected:
  // PrefabScope holds back the player's wake-up until it closes at the return, so the config, the
  // raw data and the instancing flag are in place when the player first runs.
  GPUAnimationPlayer* Spawn(const std::shared_ptr<GPUAnimationConfig>& config, const std::shared_ptr<RawDataAsset>& raw) {
    GameObject* go = GameObject::Create("Member");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = material;
    PrefabScope scope;
    auto* player = go->AddComponent<GPUAnimationPlayer>();
    player->gpuAnimationConfig = config;
    player->textureRawData = raw;
    player->enableInstancing = true;
    return player;
  }
  // Reads the index from the property block, which is what the shader receives, instead of the
  // player's own record of it.
  static float SentFrame(const GPUAnimationPlayer* p) {
    return p->GetComponent<MeshRenderer>()->propertyBlock().GetFloat(Shader::PropertyToID("_GPUAnimation_FrameIndex"));
  }

  Engine engine;
  std::shared_ptr<Material> material = std::make_shared<Material>(nullptr);
};

TEST_F(GPUAnimationPlayerTest, CrowdSharesOneTextureUntilTheLastMemberIsGone) {
  auto config = MakeConfig(30, 1.0f, true);
  auto raw = MakeRaw(*config);
  std::vector<GPUAnimationPlayer*> crowd;
  for (int i = 0; i < 20; ++i) crowd.push_back(Spawn(config, raw));
  engine.RunFrame(1 / 60.f);

  auto& cache = GPUAnimationPlayer::s_TextureCache;
  EXPECT_EQ(cache.m_TextureDic.size(), 1u);
  EXPECT_EQ(cache.Count(raw), 20);
  for (auto* p : crowd) EXPECT_EQ(p->texture, crowd[0]->texture);
  // A weak pointer watches the texture without counting as one of its users.
  std::weak_ptr<Texture2D> texture = crowd[0]->texture;
  EXPECT_FALSE(texture.lock()->isReadable()) << "the CPU copy goes once uploaded";
  EXPECT_EQ(texture.lock()->format(), TextureFormat::RGBAHalf);
  EXPECT_EQ(texture.lock()->filterMode, FilterMode::Point);

  // A frame runs between Destroy and the counts so that the removal has been carried out when they
  // are read.
  for (int i = 0; i < 19; ++i) Object::Destroy(crowd[static_cast<size_t>(i)]->gameObject());
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(cache.Count(raw), 1);
  EXPECT_TRUE(cache.m_TextureDic.count(raw));

  Object::Destroy(crowd[19]->gameObject());
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(cache.Count(raw), 0);
  EXPECT_FALSE(cache.m_TextureDic.count(raw));
  // Setup also put the texture on the material, so the material must go before the weak pointer
  // can expire.
  material.reset();
  EXPECT_TRUE(texture.expired()) << "with its last user gone the texture is destroyed";
}

TEST_F(GPUAnimationPlayerTest, SetupPreparesTheSharedMaterial) {
  auto config = MakeConfig(30, 1.0f, true, 20);
  config->rootMotionEnabled = true;
  auto* p = Spawn(config, MakeRaw(*config));
  engine.RunFrame(1 / 60.f);

  EXPECT_EQ(material->GetTexture("_GPUAnimation_TextureMatrix"), p->texture);
  // The fourth MakeConfig argument, 20, becomes 60 pixels per frame, three for each.
  EXPECT_EQ(material->GetVector("_GPUAnimation_TextureSize_NumPixelsPerFrame"),
            glm::vec4(config->textureWidth, config->textureHeight, 60, 0));
  EXPECT_TRUE(material->IsKeywordEnabled("ROOTON"));
  EXPECT_TRUE(material->enableInstancing);

  // The keyword belongs to the material, so members that share a material also share its root
  // motion switch.
  config->rootMotionEnabled = false;
  Spawn(config, MakeRaw(*config));
  engine.RunFrame(1 / 60.f);
  EXPECT_FALSE(material->IsKeywordEnabled("ROOTON"));
}

TEST_F(GPUAnimationPlayerTest, NonLoopingClipHoldsItsEndAndShowsFrameZero) {
  auto config = MakeConfig(30, 0.5f, false);
  auto* p = Spawn(config, MakeRaw(*config));
  engine.RunFrame(0.1f);
  EXPECT_EQ(SentFrame(p), 0.0f);
  engine.RunFrame(0.1f);
  // The previous frame left the clock at 0.1 s, and 0.1 * 30 fps = 3.
  EXPECT_EQ(SentFrame(p), 3.0f);
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
  // Twelve steps of 0.1 s add up to 1.2 s, but the clock stops at the clip's 0.5 s. There 0.5 * 30
  // = 15 lies one past the last frame, 14, and index 0 is sent.
  EXPECT_EQ(p->timer(), 0.5f);
  EXPECT_EQ(p->lastPlayingFrameIndex(), 0);
  EXPECT_EQ(SentFrame(p), 0.0f);
}

TEST_F(GPUAnimationPlayerTest, PhaseOffsetsSpreadACrowdOnlyWhenEnabled) {
  // A fixed seed keeps the two offsets the same on each run; free ones could land on the same
  // frame and break the inequality below.
  Random::InitState(7);
  auto config = MakeConfig(30, 2.0f, true);
  auto raw = MakeRaw(*config);
  config->individualDifferenceEnabled = true;
  auto* a = Spawn(config, raw);
  auto* b = Spawn(config, raw);
  engine.RunFrame(1 / 60.f);
  EXPECT_GE(a->timeDiff(), 0.0f);
  EXPECT_LE(a->timeDiff(), 2.0f);
  EXPECT_NE(a->lastPlayingFrameIndex(), b->lastPlayingFrameIndex());

  config->individualDifferenceEnabled = false;
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(a->lastPlayingFrameIndex(), b->lastPlayingFrameIndex());
}

TEST_F(GPUAnimationPlayerTest, RootMotionMovesOncePerNewFrameAlongTheObjectsFacing) {
  // 4 frames at 10 fps; every frame steps 1 m to the object's right and turns it 90° right.
  auto config = MakeConfig(10, 0.4f, true);
  config->rootMotionEnabled = true;
  for (auto& f : config->frames) {
    f.rootMotionDeltaPositionQ = Quaternion::AngleAxis(90, Vector3::up());
    f.rootMotionDeltaPositionL = 1.0f;
    f.rootMotionDeltaRotation = Quaternion::AngleAxis(90, Vector3::up());
  }
  auto* p = Spawn(config, MakeRaw(*config));
  Transform* t = p->transform();
  const int rootId = Shader::PropertyToID("_GPUAnimation_RootMotion");

  engine.RunFrame(0.1f);  // clock 0: frame 0
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(t->forward().x, 1.0f, 1e-5f);
  engine.RunFrame(0.1f);  // clock 0.1: frame 1; the right of facing +x is -z
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(t->position().z, -1.0f, 1e-5f);
  EXPECT_NEAR(p->GetComponent<MeshRenderer>()->propertyBlock().GetMatrix(rootId)[3][1], -0.01f, 1e-6f)
      << "the inverse of the shown frame's root matrix";
  // Each move uses the facing from before that frame's turn. Facing -z, the right is -x, so x goes
  // from 1 back to 0; the next new frame faces -x and steps +z, which closes the square at the
  // origin.
  engine.RunFrame(0.25f);  // clock 0.2: frame 2
  EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);
  engine.RunFrame(0.1f);  // clock 0.45: frame 0 again; the skipped frame 3 moved nothing
  EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(t->position().z, 0.0f, 1e-5f);
}

}  // namespace
