/*
 * Checks a triangle list, stores it in the flat layout Bullet reads and builds a mesh shape over
 * it. Bullet's vertex array only points into packed_ and indices_, so those must stay unchanged
 * and outlive any shape made from them.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  if (indices.size() % 3 != 0) {
    Log::Warning("MeshCollider: the index count is not a multiple of 3; the last indices are ignored.");
    // Integer division cuts the tail: 7 indices become 7 / 3 * 3 = 6, two whole triangles.
    indices.resize(indices.size() / 3 * 3);
  }
  // Bullet does not check indices, so one bad value rejects the whole mesh before it can read out
  // of range.
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
      Log::Error("MeshCollider: an index is outside the vertex list; the mesh is left empty.");
      vertices.clear();
      indices.clear();
      break;
    }
  }
  // The shape in the world still reads the old arrays until it is rebuilt.
  auto oldMesh = std::move(mesh_);
  auto oldPacked = std::move(packed_);
  auto oldVertices = std::move(vertices_);
  auto oldIndices = std::move(indices_);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  packed_.clear();
  for (const Vector3& v : vertices_) packed_.insert(packed_.end(), {v.x, v.y, v.z});
  if (!indices_.empty()) {
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices_.size() / 3), indices_.data(),
                                                         static_cast<int>(3 * sizeof(int)),
                                                         static_cast<int>(vertices_.size()), packed_.data(),
                                                         static_cast<int>(3 * sizeof(float)));
  }
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() const {
  // An empty shape keeps the collider registered but touches nothing until a mesh is set.
  if (!mesh_) return std::make_unique<btEmptyShape>();
  return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}
