// The building facades: every style paints framed panes, lit and dark, where the level's
// buildings set their front glass, under a dark cornice, on walls of the style's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/HudArt.h"
#include "platform/render/Texture2D.h"

namespace {

constexpr float kFaceWidth = 5.8f;    // [Units: m]
constexpr float kFaceHeight = 14.0f;  // [Units: m]

// The texel at `across` from the middle and `down` from the top of a face [Units: m].
Color At(const Texture2D& t, float across, float down) {
  const int x = static_cast<int>((across / kFaceWidth + 0.5f) * static_cast<float>(t.width()));
  const int y = static_cast<int>((1.0f - down / kFaceHeight) * static_cast<float>(t.height()));
  return t.GetPixel(x, y);
}
bool Same(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f; }
float Luma(const Color& c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b; }

// Which of the panes under the front glass (three columns 1.8 m apart, four storeys 1.6 m
// apart from 1 m under the top) are lit; fails if any is missing.
std::vector<bool> LitPanes(const Texture2D& t, const Color& wall) {
  std::vector<bool> lit;
  for (int row = 0; row < 4; ++row) {
    for (int col = -1; col <= 1; ++col) {
      const float across = 1.8f * static_cast<float>(col), down = 1.0f + 1.6f * static_cast<float>(row);
      const Color pane = At(t, across, down);
      EXPECT_FALSE(Same(pane, wall)) << "a pane at column " << col << ", storey " << row;
      EXPECT_GT(Luma(At(t, across + 0.6f, down)), 0.85f) << "a light frame beside the pane at column " << col << ", storey " << row;
      lit.push_back(Luma(pane) > 0.6f);
    }
  }
  return lit;
}

TEST(HudArtTest, EveryStyleHasFramedLitAndDarkPanesUnderTheFrontGlassAndADarkCornice) {
  const auto textures = HudArt::StyleTextures();
  std::set<std::vector<bool>> patterns;
  for (int style = 0; style < HudArt::kStyles; ++style) {
    SCOPED_TRACE(style);
    const Texture2D& t = *textures[static_cast<size_t>(style)];
    const Color wall = HudArt::StyleColors()[static_cast<size_t>(style)];
    EXPECT_TRUE(Same(At(t, 0.9f, 1.4f), wall)) << "wall between the columns";
    EXPECT_LT(Luma(At(t, 0.0f, 0.1f)), Luma(wall) * 0.7f) << "cornice under the roof";
    const std::vector<bool> lit = LitPanes(t, wall);
    const auto litCount = std::count(lit.begin(), lit.end(), true);
    EXPECT_GT(litCount, 0);
    EXPECT_LT(litCount * 2, static_cast<long>(lit.size())) << "most windows are dark by day";
    patterns.insert(lit);
  }
  EXPECT_GT(patterns.size(), 1u) << "styles light different panes";
}

}  // namespace
