#include <gtest/gtest.h>

#include "ClipBaker.h"
#include "CreatureRig.h"
#include "gpuanim/GPUAnimationTextureLayout.h"
#include "platform/core/Engine.h"

namespace {

// A chain of bones, each 10 cm above its parent.
CreatureModel Chain(int bones) {
  CreatureModel m;
  m.name = "Chain";
  for (int b = 0; b < bones; ++b) m.AddBone("B" + std::to_string(b), b - 1, b == 0 ? Vector3::zero() : Vector3(0, 0.1f, 0));
  return m;
}

TEST(ClipBaker, OneSecondAtThirtyFpsOfTwentyBonesFillsThirtyTimesSixtyPixels) {
  Engine engine;
  const CreatureModel model = Chain(20);
  CreatureRig rig(model);
  ProceduralClip clip;
  clip.name = "Wave";
  clip.frames = 30;
  clip.fps = 30;
  clip.sample = [](float t, BonePose& pose) { pose.Rotate("B3", {0, 0, 90 * t}); };
  const BakedClip baked = ClipBaker::Bake(rig, clip);

  const GPUAnimationConfig& c = baked.config;
  EXPECT_EQ(c.length, 1.0f);
  ASSERT_EQ(c.frames.size(), 30u);
  ASSERT_EQ(baked.rawData.size(), static_cast<size_t>(c.textureWidth * c.textureHeight * 8));
  // Every bone's rows hold an affine matrix, so no used pixel is all zero; past them all are.
  const int used = 30 * 20 * 3;
  ASSERT_GE(c.textureWidth * c.textureHeight, used);
  for (int p = 0; p < c.textureWidth * c.textureHeight; ++p) {
    bool zero = true;
    for (int i = 0; i < 8; ++i) zero = zero && baked.rawData[static_cast<size_t>(p * 8 + i)] == 0;
    ASSERT_EQ(zero, p >= used) << "pixel " << p;
  }
  // A bone under the turning one swings; at rest the skinning matrix is the identity.
  const Matrix4x4 rest = c.frames[0].matrices[10];
  const Matrix4x4 late = c.frames[29].matrices[10];
  EXPECT_NEAR(rest[3][0], 0.0f, 1e-5f);
  EXPECT_GT(std::fabs(late[3][0]), 0.1f);
  EXPECT_EQ(c.frames[15].matrices[2], Matrix4x4(1.0f)) << "bones above the turning one stay put";
}

TEST(ClipBaker, LengthGivesExactlyTheFramesAsked) {
  for (int frames = 1; frames <= 90; ++frames) {
    for (int fps : {24, 30, 60}) {
      GPUAnimationConfig c;
      c.fps = fps;
      c.length = ClipBaker::LengthFor(frames, fps);
      ASSERT_EQ(c.FrameCount(), frames) << frames << " at " << fps;
    }
  }
}

}  // namespace
