#pragma once
// The skeleton of a creature as scene objects, so poses compose with the engine's own
// transforms. Needs a current Engine. The root bone's object sits at the world origin, so world
// space is the creature's model space.
#include <vector>

#include "BonePose.h"
#include "CreatureModel.h"
#include "gpuanim/GPUAnimationBone.h"

class Transform;

class CreatureRig {
 public:
  explicit CreatureRig(const CreatureModel& model);

  /// Puts every bone in its rest pose plus the pose's turns and shifts.
  void Apply(const BonePose& pose);
  /// Bone space to model space in the current pose.
  Matrix4x4 BoneMatrix(int bone) const;
  /// Bone space to model space in the rest pose (the bind pose of the mesh).
  const Matrix4x4& RestMatrix(int bone) const { return rest_[static_cast<size_t>(bone)]; }
  int boneCount() const { return static_cast<int>(transforms_.size()); }
  const CreatureModel& model() const { return *model_; }

  /// The skeleton as baked assets store it: bind poses, parents, children and names.
  std::vector<GPUAnimationBone> Bones() const;

 private:
  const CreatureModel* model_;
  std::vector<Transform*> transforms_;
  std::vector<Matrix4x4> rest_;
};
