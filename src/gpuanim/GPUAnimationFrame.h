#pragma once
// One baked frame: the skinning matrix of every bone and the root movement of this frame.
#include <vector>

#include "platform/core/Math.h"

class GPUAnimationFrame {
 public:
  /// Bind-pose mesh space to posed mesh space, one per bone.
  std::vector<Matrix4x4> matrices;
  /// Turns the object's forward direction into the direction of this frame's root movement.
  Quaternion rootMotionDeltaPositionQ;
  /// Length of this frame's root movement [Units: m] [Limit: >= 0].
  float rootMotionDeltaPositionL = 0.0f;
  /// Root rotation step of this frame, applied in the object's local space.
  Quaternion rootMotionDeltaRotation;

  /// Inverse of matrices[rootBoneIndex]; the first call computes and keeps it, later calls
  /// return the kept value whatever index they pass.
  const Matrix4x4& RootMotionInv(int rootBoneIndex);

 private:
  bool rootMotionInvInit = false;
  Matrix4x4 rootMotionInv{1.0f};
};
