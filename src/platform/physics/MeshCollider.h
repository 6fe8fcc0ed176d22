#pragma once
// A static triangle mesh collider (course pieces). It never becomes a part of a body: on an
// object with a Rigidbody it only follows the transform. Front faces wind clockwise seen from
// the front (the engine's left-handed convention); rays do not hit back faces.
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

class MeshCollider final : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  /// Copies the mesh: vertices in local space, three indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  bool IsConvex() const override { return false; }

  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  std::vector<float> packed_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};
