#pragma once
// The eight platform themes: the colour a tile takes when the runner or the bomb touches it,
// chosen to stand out on the theme's own surface (see ThemeTextures). Index = the progress
// record's theme index.
#include <array>

#include "platform/core/Math.h"

struct PlatformThemes {
  static constexpr int kCount = 8;
  static constexpr std::array<Color, kCount> kPaint{
      Color::FromBytes(255, 206, 60),   // sunflower
      Color::FromBytes(255, 105, 90),   // coral
      Color::FromBytes(70, 212, 155),   // mint
      Color::FromBytes(255, 145, 35),   // tangerine
      Color::FromBytes(170, 120, 255),  // lilac
      Color::FromBytes(255, 115, 190),  // candy
      Color::FromBytes(80, 165, 255),   // sky
      Color::FromBytes(165, 225, 55),   // lime
  };
};
