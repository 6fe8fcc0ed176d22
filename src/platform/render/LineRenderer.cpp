/*
 * Rebuilds a camera-facing ribbon from the points each time PrepareMesh is called, with width and
 * colour blended from the first point to the last. The points, eye and bounds start in the space
 * that ModelMatrix maps to the world.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderMath.h"

LineRenderer::LineRenderer() {
  shadowCastingMode = ShadowCastingMode::Off;
  receiveShadows = false;
  ribbon_.name = "Line";
  // One material is shared by all lines, so changing it through one line changes the others;
  // colours travel in the vertices instead.
  static const std::shared_ptr<Material> unlit = [] {
    auto m = std::make_shared<Material>(Shader::Find("unlit"));
    m->name = "Line";
    m->doubleSided = true;
    return m;
  }();
  sharedMaterial = unlit;
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = p;
}

Matrix4x4 LineRenderer::ModelMatrix() const { return useWorldSpace ? Matrix4x4(1.0f) : transform()->localToWorldMatrix(); }

Bounds LineRenderer::bounds() const {
  Bounds b(positions_.empty() ? Vector3::zero() : positions_[0], Vector3::zero());
  for (const auto& p : positions_) b.Encapsulate(p);
  float w = std::max(startWidth, endWidth);
  // Grows by the full width although the ribbon reaches only half of it to each side, so the box
  // holds it from any view direction.
  b.extents = b.extents + Vector3(w, w, w);
  return useWorldSpace ? b : RenderMath::TransformBounds(b, transform()->localToWorldMatrix());
}

// Returns null below two points, which also keeps n - 1 from being zero. The mesh is a member that
// the next call overwrites.
const Mesh* LineRenderer::PrepareMesh(const Camera& camera) {
  if (positions_.size() < 2) return nullptr;
  // A ribbon of quads, each segment widened across the view direction.
  Matrix4x4 toLocal = glm::inverse(ModelMatrix());
  Vector3 eye = Vector3(toLocal * glm::vec4(glm::vec3(camera.transform()->position()), 1.0f));
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<uint32_t> t;
  const size_t n = positions_.size();
  for (size_t i = 0; i < n; ++i) {
    // The last point has no next one and reuses the direction of the segment before it.
    Vector3 along = i + 1 < n ? positions_[i + 1] - positions_[i] : positions_[i] - positions_[i - 1];
    Vector3 side = Vector3::Cross(along, eye - positions_[i]).normalized();
    float f = static_cast<float>(i) / static_cast<float>(n - 1);
    // With three points and widths 0.2 to 0.4, the middle one has f = 0.5, width 0.3 and half
    // 0.15.
    float half = Mathf::Lerp(startWidth, endWidth, f) * 0.5f;
    Color col = Color::Lerp(startColor, endColor, f);
    v.push_back(positions_[i] - side * half);
    v.push_back(positions_[i] + side * half);
    c.push_back(col);
    c.push_back(col);
    if (i + 1 < n) {
      uint32_t k = static_cast<uint32_t>(i * 2);
      // Point i owns vertices 2i and 2i + 1; segment 1 gives the triangles 2, 3, 5 and 2, 5, 4.
      t.insert(t.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
  }
  ribbon_.SetVertices(std::move(v));
  ribbon_.SetColors(std::move(c));
  ribbon_.SetNormals({});
  ribbon_.SetUVs({});
  ribbon_.SetTriangles(std::move(t));
  return &ribbon_;
}
