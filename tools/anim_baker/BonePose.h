#pragma once
// What a clip sets at one instant: per bone, a turn and a shift added to the rest pose.
// Bones are named; a name the creature lacks (a tail on a goblin) is ignored, so one clip
// serves every creature of a body plan.
#include <string>
#include <vector>

#include "CreatureModel.h"

class BonePose {
 public:
  explicit BonePose(const CreatureModel& model)
      : model_(&model), euler_(model.bones.size(), Vector3::zero()), shift_(model.bones.size(), Vector3::zero()) {}

  /// Adds Euler angles [Units: degrees], applied after the rest rotation.
  void Rotate(const std::string& bone, const Vector3& euler) {
    if (int i = model_->Find(bone); i >= 0) {
      Vector3& e = euler_[static_cast<size_t>(i)];
      e = glm::vec3(e) + glm::vec3(euler);
    }
  }
  /// Adds a shift in the parent's space [Units: m].
  void Shift(const std::string& bone, const Vector3& delta) {
    if (int i = model_->Find(bone); i >= 0) {
      Vector3& s = shift_[static_cast<size_t>(i)];
      s = glm::vec3(s) + glm::vec3(delta);
    }
  }

  const CreatureModel& model() const { return *model_; }
  const Vector3& euler(size_t bone) const { return euler_[bone]; }
  const Vector3& shift(size_t bone) const { return shift_[bone]; }

 private:
  const CreatureModel* model_;
  std::vector<Vector3> euler_;
  std::vector<Vector3> shift_;
};
