/*
 * Turns swing and twist settings into a Bullet cone-twist constraint. Frame supplies the joint
 * frame built from the swing axis, CreateConstraint applies the limits in radians, and each setter
 * stores its values before reporting the change.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

void CharacterJoint::SetSwingAxis(const Vector3& value) {
  swingAxis_ = value;
  SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  swing1_ = swing1;
  swing2_ = swing2;
  SettingsChanged();
}

void CharacterJoint::SetTwistLimit(float value) {
  twist_ = value;
  SettingsChanged();
}

btTransform CharacterJoint::Frame() const { return LocalFrame(swingAxis_); }

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& own, btRigidBody* other,
                                                                    const btTransform& frameInOwn,
                                                                    const btTransform& frameInOther) const {
  std::unique_ptr<btConeTwistConstraint> joint;
  if (other) {
    joint = std::make_unique<btConeTwistConstraint>(own, *other, frameInOwn, frameInOther);
  } else {
    // Without a second body, frameInOther goes unused.
    joint = std::make_unique<btConeTwistConstraint>(own, frameInOwn);
  }
  // Bullet's first span turns about the frame's z axis, its second about y.
  joint->setLimit(swing2_ * Mathf::Deg2Rad, swing1_ * Mathf::Deg2Rad, twist_ * Mathf::Deg2Rad);
  return joint;
}
