/*
 * Builds one scene object per bone, so that a bone's model-space matrix comes from the transform
 * hierarchy. The constructor creates the objects, poses them at rest and stores the resulting
 * matrices. Later Apply calls move the transforms but leave those stored matrices alone, and
 * Bones() derives the bind poses from them.
 */
#include "CreatureRig.h"

#include "platform/core/GameObject.h"

CreatureRig::CreatureRig(const CreatureModel& model) : model_(&model) {
  for (const BoneSpec& boneDef : model.bones) {
    // Looks the parent up among the bones already made, so a child listed before its parent would
    // index past the end.
    Transform* parent = boneDef.parent >= 0 ? transforms_[static_cast<size_t>(boneDef.parent)] : nullptr;
    GameObject* bone = GameObject::Create(model.name + "/" + boneDef.name, parent);
    transforms_.push_back(bone->transform());
  }
  Apply(BonePose(model));
  for (int b = 0; b < boneCount(); ++b) rest_.push_back(BoneMatrix(b));
}

void CreatureRig::Apply(const BonePose& pose) {
  for (size_t b = 0; b < transforms_.size(); ++b) {
    const BoneSpec& boneDef = model_->bones[b];
    transforms_[b]->SetLocalPosition(glm::vec3(boneDef.position) + glm::vec3(pose.shift(b)));
    // The pose turn is on the right, so it acts about the bone's own axes after the rest turn; the
    // shift above moves along the parent's axes.
    transforms_[b]->SetLocalRotation(Quaternion::Euler(boneDef.euler) * Quaternion::Euler(pose.euler(b)));
  }
}

Matrix4x4 CreatureRig::BoneMatrix(int bone) const { return transforms_[static_cast<size_t>(bone)]->localToWorldMatrix(); }

std::vector<GPUAnimationBone> CreatureRig::Bones() const {
  std::vector<GPUAnimationBone> bones(transforms_.size());
  for (size_t b = 0; b < bones.size(); ++b) {
    const BoneSpec& boneDef = model_->bones[b];
    bones[b].transform = transforms_[b];
    bones[b].name = boneDef.name;
    bones[b].parentBoneIndex = boneDef.parent;
    bones[b].bindpose = glm::inverse(rest_[b]);
    bones[b].animationMatrix = rest_[b];
    if (boneDef.parent >= 0) bones[static_cast<size_t>(boneDef.parent)].childrenBonesIndices.push_back(static_cast<int>(b));
  }
  return bones;
}
