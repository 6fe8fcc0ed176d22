/*
 * Builds a Bullet hinge from the frames that Joint supplies. Limits are only stored here; they
 * reach Bullet when the constraint is made again.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

void HingeJoint::SetLimits(bool use, float min, float max) {
  useLimits_ = use;
  min_ = min;
  max_ = max;
  SettingsChanged();
}

btTransform HingeJoint::Frame() const { return LocalFrame(Vector3::up()); }

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody* other,
                                                                const btTransform& frameInOwn,
                                                                const btTransform& frameInOther) const {
  // Bullet's hinge turns about the frame's z axis; the joint's axis is x of its frame.
  btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
  std::unique_ptr<btHingeConstraint> hinge;
  if (other) {
    // The quarter turn about y carries (0,0,1) to (1,0,0), so multiplying on the right lays the
    // hinge's z along the joint's x.
    hinge = std::make_unique<btHingeConstraint>(own, *other, frameInOwn * toZ, frameInOther * toZ);
  } else {
    hinge = std::make_unique<btHingeConstraint>(own, frameInOwn * toZ);
  }
  if (useLimits_) hinge->setLimit(min_ * Mathf::Deg2Rad, max_ * Mathf::Deg2Rad);
  return hinge;
}
