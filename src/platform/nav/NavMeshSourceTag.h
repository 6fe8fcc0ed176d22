#pragma once
// Marks an object navigation-static: its geometry is baked into the navigation mesh. The shape
// is a box or a triangle mesh in the object's local space; the transform places it in the world.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class NavMeshSourceTag final : public Component {
 public:
  NavMeshSourceTag();

  /// A box of `size` around `center`. [Units: m, local] A new tag holds the unit box at the
  /// origin, so a scaled transform alone can size it.
  void SetBox(const Vector3& center, const Vector3& size);
  /// Triangles as index triples into `vertices`, wound clockwise seen from the side that is
  /// walked on. [Units: m, local]
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

  /// Appends this object's triangles in world space; indices are offset past what `vertices`
  /// already holds.
  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

 private:
  std::vector<Vector3> localVertices_;
  std::vector<int> indices_;
};
