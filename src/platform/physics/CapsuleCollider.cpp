/*
 * Builds a Bullet capsule along the chosen local axis and adapts its scaling so the caps stay
 * round; each setter stores its value, then reports the shape change.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
  direction_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
  // Bullet's height excludes the caps: height 2 and radius 0.5 give 1.
  float straight = std::max(0.0f, height_ - 2.0f * radius_);
  switch (direction_) {
    case X: return std::make_unique<btCapsuleShapeX>(radius_, straight);
    case Z: return std::make_unique<btCapsuleShapeZ>(radius_, straight);
    case Y: break;
  }
  return std::make_unique<btCapsuleShape>(radius_, straight);
}

Vector3 CapsuleCollider::ShapeScaling(const Vector3& lossyScale) const {
  Vector3 s = glm::abs(glm::vec3(lossyScale));
  int a = static_cast<int>(direction_);
  // Scale (2, 3, -4) along Y gives (4, 3, 4).
  float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  Vector3 out(radial, radial, radial);
  out[a] = s[a];
  return out;
}
