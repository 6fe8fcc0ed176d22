#pragma once
// Triangle geometry: positions, normals, uvs, colours, optional bone indices and weights, and a
// triangle list. Shared between renderers through std::shared_ptr; uploaded to the GPU when
// first drawn after a change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

class GpuMesh;

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  // Streams; every stream that is set has one entry per vertex.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  /// Up to four bone indices per vertex, as floats (a vec4 in the shader).
  const std::vector<glm::vec4>& boneIndices() const { return boneIndices_; }
  /// Weights of those bones, summing to 1.
  const std::vector<glm::vec4>& boneWeights() const { return boneWeights_; }
  /// Three indices per triangle, clockwise seen from the front (left-handed world).
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  void SetBoneIndices(std::vector<glm::vec4> b);
  void SetBoneWeights(std::vector<glm::vec4> w);
  void SetTriangles(std::vector<uint32_t> t);
  /// Empties every stream.
  void Clear();

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  /// Smooth normals from the triangles (shared vertices are averaged).
  void RecalculateNormals();
  /// Local bounds of the vertices; SetVertices recalculates them.
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  /// True when the streams are consistent (every set stream matches the vertex count and
  /// every index is in range); a renderer skips a mesh that is not.
  bool IsValid() const;
  /// Changes on every edit; tells the GPU copy it is stale.
  uint64_t version() const { return version_; }

  // Device side.
  GpuMesh* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuMesh> gpu) const;

 private:
  void Touch() { ++version_; }
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<glm::vec4> boneIndices_;
  std::vector<glm::vec4> boneWeights_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuMesh> gpu_;  // a cache of the streams on the GPU
};
