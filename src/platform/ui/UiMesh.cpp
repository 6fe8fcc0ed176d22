/*
 * Collects vertices and indices for the whole mesh and cuts the index list into runs that share a
 * page. Begin must come before the triangles it covers, as AddTriangle counts into the last batch.
 */
#include "platform/ui/UiMesh.h"

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void UiMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

uint32_t UiMesh::Begin(const AtlasPage* page) {
  // Only the last batch is continued, which keeps the drawing order: pages A, B, A make three
  // batches.
  if (batches_.empty() || batches_.back().page != page) {
    batches_.push_back({page, static_cast<uint32_t>(indices_.size()), 0});
  }
  return static_cast<uint32_t>(vertices_.size());
}

void UiMesh::AddVertex(const Vector2& pos, const Vector2& uv, const Color& c, float edge) {
  float a = Mathf::Clamp01(c.a);
  // Colour is multiplied by the clamped alpha: red 1 at alpha 0.5 is stored as 128.
  vertices_.push_back({pos.x, pos.y, uv.x, uv.y, Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(a), edge});
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  batches_.back().indexCount += 3;
}

void UiMesh::AddQuad(const AtlasPage* page, const Vector2 pos[4], const Vector2 uv[4], const Color& color, float edge) {
  uint32_t base = Begin(page);
  for (int i = 0; i < 4; ++i) AddVertex(pos[i], uv[i], color, edge);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base, base + 2, base + 3);
}
