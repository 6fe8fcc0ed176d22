#pragma once
// A sphere collider. Under a non-uniform scale it stays a sphere, scaled by the largest axis.
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
 public:
  /// [Units: local] [Limit: > 0]
  float radius() const { return radius_; }
  void SetRadius(float value);

 private:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 ShapeScaling(const Vector3& lossyScale) const override;
  float radius_ = 0.5f;
};
