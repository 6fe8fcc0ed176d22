#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"

void BoxCollider::SetSize(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
  Vector3 half = size_ * 0.5f;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  float thinnest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
  return box;
}
