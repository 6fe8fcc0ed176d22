#pragma once
// A half line from an origin along a unit direction.
#include "platform/core/Math.h"

struct Ray {
  Vector3 origin;
  /// Unit length.
  Vector3 direction = Vector3::forward();

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
