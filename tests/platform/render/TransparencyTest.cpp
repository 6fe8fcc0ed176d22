// Transparent materials blend over what is behind them, drawn back to front.
#include "GlFixture.h"

namespace {
class TransparencyTest : public GlFixture {};

TEST_F(TransparencyTest, NearerTransparentSurfaceEndsOnTopWhateverTheCreationOrder) {
  for (bool nearFirst : {true, false}) {
    SetUp();
    Camera* camera = MakeCamera({0, 0, -5}, Vector3::zero());
    auto red = Unlit(Color(1, 0, 0, 0.5f));
    auto blue = Unlit(Color(0, 0, 1, 0.5f));
    red->SetTransparent(true);
    blue->SetTransparent(true);
    auto quad = Primitives::Quad(2, 2);
    if (nearFirst) MakeRenderer(quad, red, {0, 0, -1});
    MakeRenderer(quad, blue, {0, 0, 1});
    if (!nearFirst) MakeRenderer(quad, red, {0, 0, -1});
    Frame();
    // Blue over black, then red over that: red 0.5, blue 0.25.
    Rgba px = PixelAt(*camera, Vector3::zero());
    EXPECT_NEAR(px.r, 128, 2) << "near first " << nearFirst;
    EXPECT_NEAR(px.b, 64, 2) << "near first " << nearFirst;
  }
}
}  // namespace
