#include "platform/nav/NavMeshSourceTag.h"

#include <iterator>

#include "platform/core/Transform.h"

namespace {
// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z. Each face is wound so that
// (b - a) x (c - a) points out of the box, the order the voxeliser reads as "walkable side".
constexpr int kBoxIndices[36] = {
    2, 6, 7, 2, 7, 3,  // +y
    0, 1, 5, 0, 5, 4,  // -y
    1, 3, 7, 1, 7, 5,  // +x
    0, 4, 6, 0, 6, 2,  // -x
    4, 5, 7, 4, 7, 6,  // +z
    0, 2, 3, 0, 3, 1,  // -z
};
}  // namespace

NavMeshSourceTag::NavMeshSourceTag() { SetBox(Vector3::zero(), Vector3::one()); }

void NavMeshSourceTag::SetBox(const Vector3& center, const Vector3& size) {
  const Vector3 half = size * 0.5f;
  localVertices_.clear();
  for (int i = 0; i < 8; ++i) {
    localVertices_.push_back(center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                              (i & 4) ? half.z : -half.z));
  }
  indices_.assign(std::begin(kBoxIndices), std::end(kBoxIndices));
}

void NavMeshSourceTag::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  localVertices_ = std::move(vertices);
  indices_ = std::move(indices);
}

void NavMeshSourceTag::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& v : localVertices_) vertices.push_back(transform()->TransformPoint(v));
  for (int i : indices_) indices.push_back(base + i);
}
