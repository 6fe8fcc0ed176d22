#pragma once
// A named picture in an atlas page, with the border that nine-slicing keeps unscaled.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

struct AtlasPage;

struct Sprite {
  std::string name;
  const AtlasPage* page = nullptr;
  /// Where the picture lies in the page [Units: texture coordinates, 0..1].
  Rect uv;
  /// [Units: px of the picture]
  Vector2 size;
  /// Edges kept unscaled when sliced: left, bottom, right, top [Units: px of the picture].
  glm::vec4 border{0.0f};
  /// Picture pixels per canvas unit for sliced borders [Limit: > 0].
  float pixelsPerUnit = 1.0f;
};
