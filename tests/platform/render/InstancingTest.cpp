// Renderers that share a mesh and an instancing material draw in one call, each with its own
// model matrix and property-block values; so do renderers of instancing materials that differ
// only in per-instance properties.
#include "GlFixture.h"
#include <functional>

#include "platform/render/Light.h"
#include "platform/render/Texture2D.h"

namespace {
class InstancingTest : public GlFixture {
 protected:
  // A grid of `count` small cubes in front of the camera, all of one mesh and one material.
  std::vector<MeshRenderer*> Grid(int count, const std::shared_ptr<Material>& material) {
    auto mesh = Primitives::Box(Vector3(0.05f, 0.05f, 0.05f));
    std::vector<MeshRenderer*> out;
    // The side is rounded up so that all cubes fit: 1000 gives 32, as the root is about 31.6.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
      // The remainder picks the column and the quotient the row. With a side of 32, cube 33 is in
      // column 1 of row 1, at x = (1/32 - 0.5) × 4 = -1.875 and y = (1/32 - 0.5) × 3 ≈ -1.406. No
      // two cubes share a place.
      Vector3 at((static_cast<float>(i % side) / static_cast<float>(side) - 0.5f) * 4.0f,
                 (static_cast<float>(i / side) / static_cast<float>(side) - 0.5f) * 3.0f, 0.0f);
      out.push_back(MakeRenderer(mesh, material, at));
    }
    return out;
  }
};

TEST_F(InstancingTest, ThousandCubesCostOneCallPerPassInstancedAndOneEachOtherwise) {
  struct Case {
    bool instancing;
    bool shadows;
    int maxCalls;
    int minCalls;
  };
  // The lower and upper limits are equal in each case, so the count is exact. Shadows add a second
  // pass: 1 + 1 calls when instanced, 1000 + 1000 when not.
  for (const Case c : {Case{true, true, 2, 2}, Case{false, false, 1000, 1000}, Case{false, true, 2000, 2000}}) {
    SetUp();  // a fresh engine per case
    MakeCamera({0, 0, -4}, Vector3::zero());
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({30, 10, 0});
    auto material = Lit(Color::white());
    material->enableInstancing = c.instancing;
    for (MeshRenderer* r : Grid(1000, material)) {
      r->shadowCastingMode = c.shadows ? ShadowCastingMode::On : ShadowCastingMode::Off;
    }
    Frame();
    EXPECT_LE(RenderStats::drawCalls, c.maxCalls) << "instancing " << c.instancing;
    EXPECT_GE(RenderStats::drawCalls, c.minCalls) << "instancing " << c.instancing;
    // A box has 12 triangles, and each instance counts even when a single call draws them all:
    // 12000 without shadows, 24000 with them.
    EXPECT_EQ(RenderStats::triangles, 12 * 1000 * (c.shadows ? 2 : 1));
  }
}

TEST_F(InstancingTest, EachInstanceShowsItsOwnPlaceAndBlockColour) {
  Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
  auto material = Unlit(Color::white());
  material->enableInstancing = true;
  auto mesh = Primitives::Box(Vector3(0.8f, 0.8f, 0.8f));
  const Color colors[] = {Color::red(), Color::green(), Color::blue(), Color::white()};
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 4; ++i) {
    // The centres are 1 apart, from -1.5 to 1.5, and the cubes are 0.8 wide, so they don't overlap
    // and each sample falls on its own cube.
    cubes.push_back(MakeRenderer(mesh, material, Vector3(-1.5f + static_cast<float>(i), 0, 0)));
    if (i < 3) {  // the last keeps the material's colour
      MaterialPropertyBlock block;
      block.SetColor("_Color", colors[i]);
      cubes.back()->SetPropertyBlock(block);
    }
  }
  Frame();
  // Three cubes have a block and one has none, yet they must still share a call: the colour
  // travels with the instance and does not split the batch.
  EXPECT_EQ(RenderStats::drawCalls, 1);
  EXPECT_EQ(RenderStats::instancedDrawCalls, 1);
  for (int i = 0; i < 4; ++i) {
    Rgba px = PixelAt(*camera, cubes[static_cast<size_t>(i)]->transform()->position());
    EXPECT_NEAR(px.r, colors[i].r * 255, 2) << i;
    EXPECT_NEAR(px.g, colors[i].g * 255, 2) << i;
    EXPECT_NEAR(px.b, colors[i].b * 255, 2) << i;
  }
}

TEST_F(InstancingTest, DifferentMeshesOrReceiveFlagsSplitTheBatch) {
  MakeCamera({0, 0, -4}, Vector3::zero());
  auto material = Unlit(Color::white());
  material->enableInstancing = true;
  auto box = Primitives::Box(Vector3(0.2f, 0.2f, 0.2f));
  auto sphere = Primitives::Sphere(0.1f);
  MakeRenderer(box, material, {-1, 0, 0});
  MakeRenderer(box, material, {-0.5f, 0, 0});
  MakeRenderer(sphere, material, {0, 0, 0});
  MakeRenderer(box, material, {0.5f, 0, 0})->receiveShadows = false;
  Frame();
  // The calls are the first two boxes together, the sphere, and the box that receives no shadows.
  // All four objects are still counted as drawn.
  EXPECT_EQ(RenderStats::drawCalls, 3);
  EXPECT_EQ(RenderStats::objectsDrawn, 4);
}
TEST_F(InstancingTest, MaterialsThatDifferOnlyInPerInstanceValuesShareACall) {
  auto white = std::make_shared<Texture2D>(1, 1);  // looks like the default, but is another texture
  white->SetPixel(0, 0, Color::white());
  white->Apply();
  struct Case {
    const char* name;
    // A std::function, because the texture case captures the local texture and a plain function
    // pointer could not hold that.
    std::function<void(Material&)> second;  // how the second material differs from a red one
    int calls;
  };
  // Four cubes use two materials in turn. A difference the batch can carry per instance leaves 1
  // call, and one that applies to a whole call gives 2, one for each material.
  const Case cases[] = {
      {"another colour", [](Material& m) { m.SetColor(Color::green()); }, 1},
      {"the same colour", [](Material&) {}, 1},
      {"no instancing", [](Material& m) { m.enableInstancing = false; }, 3},  // one each, and the red pair
      {"another texture", [&](Material& m) { m.SetMainTexture(white); }, 2},
      {"another uniform", [](Material& m) { m.SetFloat("_Glossiness", 0.5f); }, 2},
      {"a keyword", [](Material& m) { m.EnableKeyword("ANYTHING"); }, 2},
      {"double sided", [](Material& m) { m.doubleSided = true; }, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
    auto mesh = Primitives::Box(Vector3(0.8f, 0.8f, 0.8f));
    auto red = Unlit(Color::red());
    red->enableInstancing = true;
    // The copy starts out equal to the red material, instancing included, so what the case changes
    // is the only difference between the two.
    auto second = std::make_shared<Material>(*red);
    c.second(*second);
    // Interleaved, so only the batching brings each material's renderers together.
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 4; ++i) cubes.push_back(MakeRenderer(mesh, i % 2 ? second : red, Vector3(-1.5f + static_cast<float>(i), 0, 0)));
    Frame();
    EXPECT_EQ(RenderStats::drawCalls, c.calls) << c.name;
    EXPECT_EQ(RenderStats::objectsDrawn, 4) << c.name;
    for (int i = 0; i < 4; ++i) {
      // The expected colour is read from the cube's own material. In the case with another colour
      // the odd cubes must come out green and the even ones red, although one call draws them all.
      const Color want = (i % 2 ? second : red)->color();
      Rgba px = PixelAt(*camera, cubes[static_cast<size_t>(i)]->transform()->position() + Vector3(0.2f, 0.2f, 0));
      EXPECT_NEAR(px.r, want.r * 255, 2) << c.name << " cube " << i;
      EXPECT_NEAR(px.g, want.g * 255, 2) << c.name << " cube " << i;
    }
  }
}
}  // namespace
