#pragma once
// Matrix and bounds helpers shared by cameras, renderers and the passes.
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class RenderMath {
 public:
  /// The world box around a local box carried by a matrix.
  static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
  /// World to view space of a transform, ignoring its scale (left-handed, looks along +z).
  static Matrix4x4 ViewMatrix(const Transform& t);
  /// True when the box is at least partly inside the clip volume of viewProj.
  static bool Visible(const Bounds& b, const Matrix4x4& viewProj);
};
