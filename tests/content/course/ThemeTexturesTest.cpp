// The platform themes' surfaces tell apart at a glance: any two of them differ over the tile by
// much more than a shade.
#include <gtest/gtest.h>

#include <cmath>

#include "content/course/ThemeTextures.h"

namespace {
// The mean difference of two themes over a grid of points of the tile [Range: 0..3].
float Apart(int a, int b) {
  constexpr int kSteps = 48;
  float sum = 0.0f;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const float u = (i + 0.5f) / kSteps, v = (j + 0.5f) / kSteps;
      const Color p = ThemeTextures::Pixel(a, u, v), q = ThemeTextures::Pixel(b, u, v);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
    }
  }
  return sum / (kSteps * kSteps);
}
}  // namespace

TEST(ThemeTexturesTest, AnyTwoThemesDifferByFarMoreThanAShade) {
  for (int a = 0; a < ThemeTextures::kCount; ++a) {
    for (int b = a + 1; b < ThemeTextures::kCount; ++b) {
      EXPECT_GT(Apart(a, b), 0.25f) << "themes " << a << " and " << b << " look alike";
    }
  }
}
