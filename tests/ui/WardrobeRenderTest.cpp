// The selected platform theme as drawn: the course tiles share the wardrobe's platform
// materials, so a selection repaints every tile in the next frame with the theme's surface.
#include "../platform/render/GlFixture.h"
#include "content/HudCanvas.h"
#include "content/WardrobeCanvas.h"
#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
class WardrobeRenderTest : public GlFixture {};

TEST_F(WardrobeRenderTest, ASelectedThemeRepaintsTheTilesWithItsSurface) {
  LevelData::InitDatas();
  LevelData::themeStates.assign(8, 1);
  UIManager* ui = HudCanvas::Build();
  SkinManager* wardrobe = WardrobeCanvas::Build(*ui, nullptr);
  ui->gameObject()->SetActive(false);
  wardrobe->Init();
  wardrobe->OnTabClick(SkinManager::kThemePage);
  // A tile's top seen from above, away from its rim and grout, lit only by the sky.
  Camera* camera = MakeCamera({0, 6, 0}, Vector3::zero());
  MeshRenderer* tile = MakeRenderer(Primitives::Box(Vector3(6.0f, 1.0f, 8.0f)), wardrobe->platformMat, {0, -0.5f, 0});
  auto drawnWith = [&](int theme) {
    wardrobe->OnClickItem(theme);
    Frame();
    return PixelAt(*camera, tile->transform()->position() + Vector3(0.7f, 0.5f, 1.1f));
  };
  struct Case {
    int theme;
    const char* look;
    bool (*holds)(const Rgba&);
  };
  for (const Case& c : {
           Case{3, "wood is brown", [](const Rgba& p) { return p.r > p.b + 40 && p.r > p.g; }},
           Case{5, "grass is green", [](const Rgba& p) { return p.g > p.r + 30 && p.g > p.b + 30; }},
           Case{7, "lava rock is dark", [](const Rgba& p) { return p.luminance() < 90; }},
           Case{0, "the classic slabs are a light grey", [](const Rgba& p) { return p.luminance() > 100 && std::abs(p.r - p.b) < 35; }},
       }) {
    const Rgba p = drawnWith(c.theme);
    EXPECT_TRUE(c.holds(p)) << c.look << ": drawn " << p.r << " " << p.g << " " << p.b;
  }
}
}  // namespace
