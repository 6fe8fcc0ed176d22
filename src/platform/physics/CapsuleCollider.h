#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. Under scale the
// radius follows the larger of the two other axes and the straight part the capsule's axis.
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  /// [Units: local] [Limit: > 0]
  float radius() const { return radius_; }
  void SetRadius(float value);
  /// Total length along the axis, caps included [Units: local]; below 2 × radius it is a sphere.
  float height() const { return height_; }
  void SetHeight(float value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction value);

 private:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  Vector3 ShapeScaling(const Vector3& lossyScale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Y;
};
