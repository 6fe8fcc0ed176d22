#pragma once
// Where a ray met a collider.
#include "platform/core/Math.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  /// World space.
  Vector3 point;
  /// Unit surface normal at the point, facing the ray.
  Vector3 normal;
  /// From the ray's origin to the point [Units: m].
  float distance = 0.0f;
  Collider* collider = nullptr;

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};
