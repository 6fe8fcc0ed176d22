#pragma once
// An axis-aligned box in world (or local) space, by centre and half size.
#include "platform/core/Math.h"

struct Bounds {
  Vector3 center;
  /// Half the size on each axis [Limit: >= 0].
  Vector3 extents;

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  /// Grows the box to hold the point.
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(glm::vec3(min()), glm::vec3(p)), glm::max(glm::vec3(max()), glm::vec3(p))); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  bool Contains(const Vector3& p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y && p.z >= min().z && p.z <= max().z;
  }
  bool Intersects(const Bounds& b) const {
    return min().x <= b.max().x && max().x >= b.min().x && min().y <= b.max().y && max().y >= b.min().y &&
           min().z <= b.max().z && max().z >= b.min().z;
  }
};
