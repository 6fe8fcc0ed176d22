// The building style of a road map group, as drawn: the level's buildings share the HUD's
// material, so a new group repaints every wall in the next frame.
#include "../platform/render/GlFixture.h"
#include "content/HudCanvas.h"
#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "ui/UIManager.h"

namespace {
class BuildingStyleRenderTest : public GlFixture {};

bool operator==(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(BuildingStyleRenderTest, ANewGroupOfLevelsRepaintsTheBuildingsInTheNextFrame) {
  LevelData::uILevelIndex = 1;
  UIManager* ui = HudCanvas::Build();
  // Only the wall is looked at: the HUD's own widgets change with the group too.
  ui->gameObject()->SetActive(false);
  Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
  MeshRenderer* wall = MakeRenderer(Primitives::Box(Vector3(6.0f, 6.0f, 0.2f)), ui->buildingMaterial, Vector3::zero());
  auto drawnAt = [&](int level) {
    LevelData::uILevelIndex = level;
    ui->UpdateUICurrentLevelInfo();
    Frame();
    return PixelAt(*camera, wall->transform()->position() + Vector3(0.3f, 0.3f, -0.1f));
  };
  const Rgba first = drawnAt(1), sameGroup = drawnAt(5), nextGroup = drawnAt(6), lastStyleOn = drawnAt(31);
  EXPECT_GT(first.luminance(), 0) << "the wall is drawn";
  EXPECT_TRUE(first == sameGroup) << "levels 1 and 5 share a style";
  EXPECT_FALSE(first == nextGroup) << "level 6 paints the buildings in the next style";
  EXPECT_TRUE(first == lastStyleOn) << "after six styles the first comes back";
}
}  // namespace
