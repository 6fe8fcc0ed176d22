#pragma once
// The triangles of a UI frame in screen pixels, cut into batches that share an atlas page, in
// drawing order. Graphics append to it; the renderer uploads and draws it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct AtlasPage;

struct UiVertex {
  float x, y;   ///< [Units: screen px, origin bottom left]
  float u, v;   ///< texture coordinates in the page
  uint8_t r, g, b, a;  ///< premultiplied colour
  /// Below 0: a picture, sampled as it is. Otherwise the page holds a distance field in alpha,
  /// and this is the distance that counts as the edge [0..1, 0.5 is the glyph's outline].
  float edge;
};

struct UiBatch {
  const AtlasPage* page;
  uint32_t firstIndex;
  uint32_t indexCount;
};

class UiMesh {
 public:
  void Clear();
  /// Starts or continues the batch of `page`; returns the index the next vertex will get.
  uint32_t Begin(const AtlasPage* page);
  void AddVertex(const Vector2& pos, const Vector2& uv, const Color& color, float edge = -1.0f);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// A quad from corners counter-clockwise from the lower left, with their texture coordinates.
  void AddQuad(const AtlasPage* page, const Vector2 pos[4], const Vector2 uv[4], const Color& color, float edge = -1.0f);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
};
