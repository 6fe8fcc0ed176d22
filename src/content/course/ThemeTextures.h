#pragma once
// The eight platform themes as textures of a course tile's top (6 m across, 8 m along the
// course), each a different surface at a glance: tiles, hazard stripes, checkers, wooden planks,
// rose marble, grass, bricks and lava rock. Index = the progress record's theme index.
#include <array>
#include <memory>

#include "content/course/PlatformThemes.h"
#include "platform/core/Math.h"

class Texture2D;

class ThemeTextures {
 public:
  static constexpr int kCount = PlatformThemes::kCount;
  /// Texels across and along a tile [Units: texels]; 16 per metre.
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 128;

  /// The theme's colour at (u, v), both 0..1 over the tile's top, v along the course.
  static Color Pixel(int theme, float u, float v);
  /// Theme `theme` [Range: 0..kCount-1] as a texture, made afresh per call.
  static std::shared_ptr<Texture2D> Build(int theme);
  /// Every theme's texture, in order.
  static std::array<std::shared_ptr<Texture2D>, kCount> BuildAll();
};
