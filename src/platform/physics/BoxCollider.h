#pragma once
// A box collider, axis-aligned in its object's local space.
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
 public:
  /// Full size on each local axis [Units: local] [Limit: > 0].
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& value);

 private:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 size_ = Vector3::one();
};
