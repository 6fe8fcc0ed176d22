/*
 * Builds a Bullet sphere from the radius and keeps its scaling uniform: a scale of (1, -3, 2)
 * gives 3 on every axis.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const { return std::make_unique<btSphereShape>(radius_); }

Vector3 SphereCollider::ShapeScaling(const Vector3& lossyScale) const {
  Vector3 s = glm::abs(glm::vec3(lossyScale));
  float m = std::max({s.x, s.y, s.z});
  return {m, m, m};
}
