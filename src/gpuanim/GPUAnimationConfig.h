#pragma once
// One baked clip: its skeleton, its frames and how it plays. Loaded from a clip's JSON file;
// its bone-matrix texture comes from the clip's raw-data file.
#include <string>
#include <vector>

#include "gpuanim/GPUAnimationBone.h"
#include "gpuanim/GPUAnimationFrame.h"

class GPUAnimationConfig {
 public:
  std::string animationName;
  std::vector<GPUAnimationBone> bones;
  /// The bone whose movement is root motion.
  int rootBoneIndex = 0;
  /// [Units: px]
  int textureWidth = 0;
  /// [Units: px]
  int textureHeight = 0;
  /// Baked frames per second [Limit: > 0].
  int fps = 30;
  /// [Units: s] [Limit: > 0]
  float length = 0.0f;
  /// FrameCount() records.
  std::vector<GPUAnimationFrame> frames;
  bool isLoop = true;
  bool rootMotionEnabled = false;
  /// Each player starts the clip at a random phase.
  bool individualDifferenceEnabled = false;

  /// trunc(length × fps), computed in 32-bit floats like the frame index.
  int FrameCount() const;
  /// The frame shown at clip clock `timer` with phase offset `timeDiff` [Units: s]; the
  /// offset counts only when individualDifferenceEnabled.
  int FrameIndex(float timer, float timeDiff) const;
  /// Texture pixels one frame occupies: three per bone.
  int PixelsPerFrame() const { return static_cast<int>(bones.size()) * 3; }
};
