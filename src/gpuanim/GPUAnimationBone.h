#pragma once
// One bone of a baked skeleton. Only the baker reads these fields; at run time only the number
// of bones matters.
#include <string>
#include <vector>

#include "platform/core/Math.h"

class Transform;

class GPUAnimationBone {
 public:
  /// The bone's scene object while baking; null in a loaded asset.
  Transform* transform = nullptr;
  /// Mesh space to bone space in the bind pose.
  Matrix4x4 bindpose{1.0f};
  /// -1: no parent.
  int parentBoneIndex = -1;
  std::vector<int> childrenBonesIndices;
  /// Bone space to mesh space in the pose being sampled.
  Matrix4x4 animationMatrix{1.0f};
  std::string name;

  /// Inverse of bindpose, computed on first use and kept.
  const Matrix4x4& BindposeInv();

 private:
  bool bindposeInvInit = false;
  Matrix4x4 bindposeInv{1.0f};
};
