#pragma once
// Procedural meshes centred on the origin, with normals and uvs, flat-shaded where edges are
// hard. Sizes in metres.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one());
  /// [Limit: segments >= 3, rings >= 2]
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  /// Along y: total height includes the two caps [Limit: height >= 2 × radius].
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
  /// Along y, closed at both ends.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
  /// In the xz plane facing +y, subdivided into cells.
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);
  /// Two triangles in the xy plane facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
};
