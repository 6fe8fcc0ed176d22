/*
 * Holds vertex streams and triangle indices on the CPU and derives normals and bounds from them.
 * The setters take each stream as given, without comparing lengths, so streams can be replaced one
 * by one and IsValid judges the finished set. Changes to the data end in Touch; normals are
 * recomputed only on request.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuResources.h"

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Bounds depend on the positions alone, so this is the one setter that refreshes them.
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Touch();
}
void Mesh::SetBoneIndices(std::vector<glm::vec4> b) {
  boneIndices_ = std::move(b);
  Touch();
}
void Mesh::SetBoneWeights(std::vector<glm::vec4> w) {
  boneWeights_ = std::move(w);
  Touch();
}
void Mesh::SetTriangles(std::vector<uint32_t> t) {
  triangles_ = std::move(t);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  boneIndices_.clear();
  boneWeights_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Touch();
}

// The cross product's length is twice the triangle's area, so large faces weigh more in a shared
// vertex's normal. Vertices (0,0,0), (0,1,0), (1,0,0) give (0,0,-1). Leftover indices that make no
// full triangle are ignored.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> acc(vertices_.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // A triangle with an index out of range is skipped whole, before it can read past the
    // vertices.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Clockwise winding in a left-handed world: (b - a) × (c - a) points out of the front.
    glm::vec3 n = glm::cross(glm::vec3(vertices_[b] - vertices_[a]), glm::vec3(vertices_[c] - vertices_[a]));
    acc[a] += n;
    acc[b] += n;
    acc[c] += n;
  }
  normals_.assign(vertices_.size(), Vector3::up());
  for (size_t i = 0; i < acc.size(); ++i) normals_[i] = Vector3(acc[i]).normalized();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, not from zero, so the box does not stretch to the origin.
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = glm::min(lo, glm::vec3(v));
    hi = glm::max(hi, glm::vec3(v));
  }
  bounds_.SetMinMax(lo, hi);
}

bool Mesh::IsValid() const {
  const size_t n = vertices_.size();
  if (n == 0 || triangles_.empty() || triangles_.size() % 3 != 0) return false;
  // A stream is optional, but when present it needs one entry per vertex.
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(normals_.size()) || !fits(uv_.size()) || !fits(colors_.size()) || !fits(boneIndices_.size()) ||
      !fits(boneWeights_.size())) {
    return false;
  }
  for (uint32_t i : triangles_) {
    if (i >= n) return false;
  }
  return true;
}

// Replacing the GPU copy destroys the former one; being const, this works on meshes that are only
// being drawn.
void Mesh::SetGpu(std::unique_ptr<GpuMesh> gpu) const { gpu_ = std::move(gpu); }
