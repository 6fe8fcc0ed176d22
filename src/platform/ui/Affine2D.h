#pragma once
// A 2D affine map, p' = x * p.x + y * p.y + t: how a UI element's local plane lands on the
// screen (the xy projection of its world matrix).
#include "platform/core/Math.h"

struct Affine2D {
  Vector2 x{1.0f, 0.0f};
  Vector2 y{0.0f, 1.0f};
  Vector2 t{0.0f, 0.0f};

  static Affine2D FromMatrix(const Matrix4x4& m) {
    Affine2D a;
    a.x = Vector2(m[0][0], m[0][1]);
    a.y = Vector2(m[1][0], m[1][1]);
    a.t = Vector2(m[3][0], m[3][1]);
    return a;
  }
  Vector2 Apply(const Vector2& p) const { return Vector2(glm::vec2(x) * p.x + glm::vec2(y) * p.y + glm::vec2(t)); }
  /// this ∘ o: applies o first.
  Affine2D operator*(const Affine2D& o) const {
    Affine2D r;
    r.x = Vector2(glm::vec2(x) * o.x.x + glm::vec2(y) * o.x.y);
    r.y = Vector2(glm::vec2(x) * o.y.x + glm::vec2(y) * o.y.y);
    r.t = Apply(o.t);
    return r;
  }
  /// The local point that lands on `p`; false when the map is degenerate (a zero scale).
  bool Invert(const Vector2& p, Vector2& local) const {
    float det = x.x * y.y - y.x * x.y;
    if (std::fabs(det) < 1e-12f) return false;
    Vector2 d(p.x - t.x, p.y - t.y);
    local = Vector2((d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det);
    return true;
  }
};
