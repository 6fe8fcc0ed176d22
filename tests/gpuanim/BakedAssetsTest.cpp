// The clips and meshes baked at build time, read back through the loader.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GPUAnimTestData.h"
#include "gpuanim/AgentStates.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "platform/render/Mesh.h"

namespace {

// Parses with exceptions off, so a missing or malformed index comes back as a discarded value;
// contains("models") is then false and the test stops at a plain assertion instead of a throw.
nlohmann::json Index() {
  std::ifstream in(gpuanim_test::BakedDir() + "/index.json");
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(BakedAssets, EveryClipRoundTripsThroughItsFiles) {
  const nlohmann::json index = Index();
  ASSERT_TRUE(index.contains("models"));
  ASSERT_EQ(index["models"].size(), 7u);
  for (const auto& model : index["models"]) {
    for (const auto& name : model["clips"]) {
      const std::string clip = name.get<std::string>();
      GPUAnimationClipAssets assets = GPUAnimationAssetLoader::LoadClip(gpuanim_test::BakedDir(), clip);
      ASSERT_TRUE(assets.config) << clip;
      const GPUAnimationConfig& c = *assets.config;
      EXPECT_EQ(c.animationName, clip);
      // The loop below counts up to FrameCount() but indexes frames, so the two must agree first
      // or it could read past the end.
      ASSERT_EQ(static_cast<int>(c.frames.size()), c.FrameCount()) << clip;
      const int bones = static_cast<int>(c.bones.size());
      // The texture holds what the config holds, at half precision.
      for (int f = 0; f < c.FrameCount(); f += 7) {
        for (int b = 0; b < bones; ++b) {
          const Matrix4x4 m = GPUAnimationTextureLayout::Decode(assets.rawData->bytes, f, b, bones);
          for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 3; ++row) {
              const float v = c.frames[static_cast<size_t>(f)].matrices[static_cast<size_t>(b)][col][row];
              // Half floats lose precision in proportion to size, so the tolerance is 0.002 up to
              // magnitude 1 and grows from there: an entry of 5 may differ by 0.01.
              ASSERT_NEAR(m[col][row], v, 2e-3f * std::max(1.0f, std::fabs(v))) << clip << " frame " << f << " bone " << b;
            }
          }
        }
      }
    }
  }
}

TEST(BakedAssets, ChasersHaveAClipPerStateAndGrowWithHardness) {
  // Order matters: each volume is compared with the one before it, so a new chaser belongs at its
  // place by size.
  const char* chasers[] = {"VeryEasy", "Easy", "Medium", "Hard", "Insane", "Giant"};
  const char* states[] = {"Falling", "Jump", "Crawl", "Run", "Idle"};
  float lastVolume = 0.0f;
  for (const char* name : chasers) {
    auto mesh = GPUAnimationAssetLoader::LoadMesh(gpuanim_test::BakedDir() + "/" + name + ".mesh.json");
    ASSERT_TRUE(mesh) << name;
    ASSERT_TRUE(mesh->IsValid()) << name;
    GPUAnimationClipAssets run = GPUAnimationAssetLoader::LoadClip(gpuanim_test::BakedDir(), std::string(name) + "_Run");
    ASSERT_TRUE(run.config);
    for (size_t v = 0; v < mesh->boneWeights().size(); ++v) {
      const glm::vec4 w = mesh->boneWeights()[v];
      ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
      // Bone indices are held as floats and must stay below the bone count of the Run clip; a
      // larger one would select a matrix that the clip does not hold for a frame.
      for (int k = 0; k < 4; ++k) ASSERT_LT(mesh->boneIndices()[v][k], static_cast<float>(run.config->bones.size()));
    }
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 0.02f) << name << " stands on the ground";
    const Vector3 size = mesh->bounds().size();
    const float volume = size.x * size.y * size.z;
    // Bounding-box volume stands for size: after a volume of 2 the next must exceed 2.6. The first
    // is compared with 0, so any positive volume passes.
    EXPECT_GT(volume, lastVolume * 1.3f) << name << " is clearly bigger than the one before";
    lastVolume = volume;
    for (int s = 0; s < 5; ++s) {
      EXPECT_TRUE(GPUAnimationAssetLoader::LoadClip(gpuanim_test::BakedDir(), std::string(name) + "_" + states[s]).config)
          << name << " " << states[s];
    }
  }
}

TEST(BakedAssets, SpectatorCheersWithRootMotionThatComesBackAround) {
  GPUAnimationClipAssets cheer = GPUAnimationAssetLoader::LoadClip(gpuanim_test::BakedDir(), "Spectator_Cheer");
  ASSERT_TRUE(cheer.config);
  EXPECT_TRUE(cheer.config->rootMotionEnabled);
  // Apply every frame's step once, as a player does over one loop.
  Vector3 position;
  Quaternion rotation;
  for (const GPUAnimationFrame& f : cheer.config->frames) {
    // Q turns the direction faced so far and L scales it, which gives the frame's step. The
    // heading must be the one from before this frame, so rotation is updated only afterwards; with
    // the two lines swapped, each step would follow a heading one frame ahead.
    position = glm::vec3(position) + glm::vec3(f.rootMotionDeltaPositionQ * (rotation * Vector3::forward())) * f.rootMotionDeltaPositionL;
    rotation = rotation * f.rootMotionDeltaRotation;
  }
  EXPECT_LT(position.magnitude(), 1e-3f);
  EXPECT_LT(Quaternion::Angle(rotation, Quaternion()), 0.1f);
}

}  // namespace
