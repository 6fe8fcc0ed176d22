/*
 * Checks how a clip turns time into a frame index and how frames and bones keep the inverse
 * matrices they compute on first use.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GPUAnimTestData.h"
#include "gpuanim/GPUAnimationConfig.h"

using gpuanim_test::MakeConfig;

struct FrameIndexCase {
  float timer;
  float timeDiff;
  bool individualDifference;
  int expected;
};

TEST(GPUAnimationConfig, FrameIndexWrapsByFramesOfTheClip) {
  // fps 30, length 2: 60 frames.
  const FrameIndexCase cases[] = {
      {0.0f, 0.0f, false, 0},   {0.5f, 0.0f, false, 15}, {2.5f, 0.0f, false, 15}, {2.0f, 0.0f, false, 0},
      {1.99f, 0.0f, false, 59}, {0.5f, 0.7f, false, 15},  // the offset counts only when enabled
      {0.5f, 0.5f, true, 30},   {1.5f, 1.0f, true, 15},
  };
  auto c = MakeConfig(30, 2.0f, true);
  // With a timer of 1.5 and an enabled offset of 1.0 the time is 2.5; times 30 that is frame 75,
  // and 75 modulo 60 is 15.
  for (const auto& k : cases) {
    c->individualDifferenceEnabled = k.individualDifference;
    EXPECT_EQ(c->FrameIndex(k.timer, k.timeDiff), k.expected) << "timer " << k.timer << " diff " << k.timeDiff;
  }
}

TEST(GPUAnimationConfig, FrameCountTruncatesInFloats) {
  auto c = MakeConfig(30, 1.0f, true);
  // Changed after the 30 frames were built: FrameCount() follows fps and length, not the size of
  // frames.
  c->length = 0.0333f;  // 0.999 frames
  EXPECT_EQ(c->FrameCount(), 0);
  EXPECT_EQ(c->FrameIndex(5.0f, 0.0f), 0) << "a clip without frames shows frame 0 rather than dividing by zero";
}

TEST(GPUAnimationConfig, InversesAreComputedOnceAndKept) {
  GPUAnimationFrame frame;
  frame.matrices = {glm::translate(Matrix4x4(1.0f), glm::vec3(1, 2, 3)), glm::translate(Matrix4x4(1.0f), glm::vec3(0, 5, 0))};
  const Matrix4x4 first = frame.RootMotionInv(0);
  EXPECT_EQ(first[3], glm::vec4(-1, -2, -3, 1));
  EXPECT_EQ(frame.RootMotionInv(1), first) << "later calls return the kept inverse whatever index they pass";

  GPUAnimationBone bone;
  bone.bindpose = glm::scale(Matrix4x4(1.0f), glm::vec3(2.0f));
  EXPECT_EQ(bone.BindposeInv(), glm::scale(Matrix4x4(1.0f), glm::vec3(0.5f)));
  // The bind pose must be final before the first BindposeInv() call, since a later change no
  // longer reaches the kept inverse.
  bone.bindpose = Matrix4x4(1.0f);
  EXPECT_EQ(bone.BindposeInv(), glm::scale(Matrix4x4(1.0f), glm::vec3(0.5f)));
}
