#pragma once
// Samples a procedural clip on a rig into a baked clip: one skinning matrix per bone per frame,
// the root bone's travel as per-frame root motion, and the raw bytes of the bone-matrix
// texture.
#include <cstdint>
#include <vector>

#include "CreatureRig.h"
#include "ProceduralClip.h"
#include "gpuanim/GPUAnimationConfig.h"

struct BakedClip {
  GPUAnimationConfig config;
  std::vector<uint8_t> rawData;
};

class ClipBaker {
 public:
  static BakedClip Bake(CreatureRig& rig, const ProceduralClip& clip);
  /// The clip length whose frame count (trunc(length × fps) in floats) is exactly `frames`
  /// [Units: s].
  static float LengthFor(int frames, int fps);
};
