/*
 * Inverts a bone's bind pose once; later changes to bindpose do not reach the kept inverse.
 */
#include "gpuanim/GPUAnimationBone.h"

const Matrix4x4& GPUAnimationBone::BindposeInv() {
  if (!bindposeInvInit) {
    bindposeInv = glm::inverse(bindpose);
    bindposeInvInit = true;
  }
  return bindposeInv;
}
