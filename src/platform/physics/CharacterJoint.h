#pragma once
// A ball joint with a swing cone and a twist range, as between the bones of a ragdoll.
#include "platform/physics/Joint.h"

class CharacterJoint final : public Joint {
 public:
  /// Second axis of the joint frame, in local space; the first swing turns about it.
  Vector3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& value);
  /// Half-angles of the swing cone about the swing axis and about the third axis
  /// [Units: degrees] [Limit: 0..180].
  float swing1Limit() const { return swing1_; }
  float swing2Limit() const { return swing2_; }
  void SetSwingLimits(float swing1, float swing2);
  /// Half-range of the twist about the main axis [Units: degrees] [Limit: 0..180].
  float twistLimit() const { return twist_; }
  void SetTwistLimit(float value);

 private:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& frameInOwn,
                                                      const btTransform& frameInOther) const override;
  btTransform Frame() const override;

  Vector3 swingAxis_ = Vector3::up();
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
  float twist_ = 20.0f;
};
