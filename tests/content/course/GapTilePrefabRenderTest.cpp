// A gap tile before a plain one, drawn on a real GL context in sunlight: its pit reads as a
// hole, darker than any floor, down to the inside walls under the edges.
#include <gtest/gtest.h>

#include "../../platform/render/GlFixture.h"
#include "content/course/GapTilePrefab.h"
#include "content/course/PlatformTilePrefab.h"
#include "platform/render/Light.h"

namespace {

using Tile = PlatformTilePrefab;

class GapTilePrefabRenderTest : public GlFixture {
 protected:
  void Build(Camera*& camera, const Vector3& eye, const Vector3& target) {
    camera = MakeCamera(eye, target);
    camera->backgroundColor = Color::white();
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    PrefabScope scope;
    static const Tile::Kit tiles;
    static const GapTilePrefab::Kit gaps;
    GapTilePrefab::Build(nullptr, tiles, gaps, 0)->transform()->SetPosition({0, 0, 0});
    Tile::Build(nullptr, tiles, 1)->transform()->SetPosition({0, 0, Tile::kLength});
  }
};

TEST_F(GapTilePrefabRenderTest, ThePitIsDarkerThanThePlainFloorDownItsFarWall) {
  const float top = Tile::kThickness * 0.5f;
  const float farWall = GapTilePrefab::kGapLength * 0.5f;
  Camera* camera = nullptr;
  SetUp();
  // Above the near piece, looking into the pit and at its far wall.
  Build(camera, {0, top + 3.0f, -5.0f}, {0, top - 0.2f, 0.0f});
  Frame();
  const int floor = PixelAt(*camera, {0, top, Tile::kLength}).luminance();
  EXPECT_GT(floor, 120) << "the plain tile's floor is bright";
  const struct {
    const char* name;
    Vector3 at;
  } spots[] = {
      {"cover at the centre", {0, top - GapTilePrefab::kCoverDepth, 0}},
      {"far wall under the rim", {0, top - 0.1f, farWall}},
      {"far wall at the bottom", {1.0f, top - GapTilePrefab::kCoverDepth + 0.1f, farWall}},
  };
  for (const auto& s : spots) {
    EXPECT_LT(PixelAt(*camera, s.at).luminance(), std::min(80, floor / 2)) << s.name;
  }
}

}  // namespace
