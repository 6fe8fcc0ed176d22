#pragma once
// A joint that turns about one axis, optionally within limits.
#include "platform/physics/Joint.h"

class HingeJoint final : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  /// Angle range about the axis from the pose at creation [Units: degrees] [Limit: -180..180].
  float minLimit() const { return min_; }
  float maxLimit() const { return max_; }
  void SetLimits(bool use, float min, float max);

 private:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& frameInOwn,
                                                      const btTransform& frameInOther) const override;
  btTransform Frame() const override;

  bool useLimits_ = false;
  float min_ = 0.0f;
  float max_ = 0.0f;
};
