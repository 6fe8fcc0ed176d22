/*
 * Turns clip time into baked frame numbers, cutting off fractions.
 */
#include "gpuanim/GPUAnimationConfig.h"

int GPUAnimationConfig::FrameCount() const { return static_cast<int>(length * static_cast<float>(fps)); }

int GPUAnimationConfig::FrameIndex(float timer, float timeDiff) const {
  const float t = individualDifferenceEnabled ? timer + timeDiff : timer;
  const int count = FrameCount();
  if (count <= 0) return 0;
  // Wraps past the end: 1.5 s at 30 fps with 30 frames gives 45 % 30 = 15.
  return static_cast<int>(t * static_cast<float>(fps)) % count;
}
