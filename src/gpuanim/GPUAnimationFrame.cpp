/*
 * Inverts the root bone's matrix once per frame record; at() throws on a bad index.
 */
#include "gpuanim/GPUAnimationFrame.h"

const Matrix4x4& GPUAnimationFrame::RootMotionInv(int rootBoneIndex) {
  if (!rootMotionInvInit) {
    rootMotionInv = glm::inverse(matrices.at(static_cast<size_t>(rootBoneIndex)));
    rootMotionInvInit = true;
  }
  return rootMotionInv;
}
