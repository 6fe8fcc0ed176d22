// The triangles images make: filled and sliced geometry, and batching by atlas page.
#include <numeric>

#include "UiFixture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

namespace {
// Area covered by a mesh's triangles.
float Area(const UiMesh& mesh) {
  float area = 0.0f;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  for (size_t k = 0; k + 2 < i.size(); k += 3) {
    const UiVertex &a = v[i[k]], &b = v[i[k + 1]], &c = v[i[k + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}
}  // namespace

TEST(ImageGeometry, FillAmountCoversThatShareOfTheRectangle) {
  Engine engine;
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  image->type = Image::Type::Filled;
  const Rect rect(0, 0, 200, 100);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, 0.4f}, {Image::FillMethod::Horizontal, Image::Right, 0.75f},
      {Image::FillMethod::Vertical, Image::Bottom, 0.3f}, {Image::FillMethod::Radial360, Image::RadialTop, 0.5f},
      {Image::FillMethod::Radial360, Image::RadialBottom, 0.25f}, {Image::FillMethod::Radial360, Image::RadialLeft, 1.0f},
      {Image::FillMethod::Horizontal, Image::Left, 0.0f},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    UiMesh mesh;
    image->Populate(mesh, rect, Affine2D{});
    // Radial fills of a quarter and a half of a 2:1 box still cover those shares by symmetry.
    EXPECT_NEAR(Area(mesh), 200 * 100 * c.amount, 1.0f) << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.amount;
  }
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = Image::Right;
  image->fillAmount = 0.25f;
  UiMesh mesh;
  image->Populate(mesh, rect, Affine2D{});
  for (const UiVertex& v : mesh.vertices()) EXPECT_GE(v.x, 150.0f - 1e-3f) << "filled from the right edge";

  // A rounded bar sprite: the filled part is sliced, ends and all, over 40 % of the width.
  image->sprite = Sprites::Get("bar");
  image->fillOrigin = Image::Left;
  image->fillAmount = 0.4f;
  mesh.Clear();
  image->Populate(mesh, rect, Affine2D{});
  ASSERT_EQ(mesh.vertices().size(), 16u);
  EXPECT_FLOAT_EQ(mesh.vertices()[3].x, 80.0f);
  EXPECT_FLOAT_EQ(mesh.vertices()[3].u, image->sprite->uv.xMax()) << "the right end of the picture closes the fill";
}

TEST(ImageGeometry, SlicedBordersKeepTheirSizeWhileTheMiddleStretches) {
  Engine engine;
  auto* image = GameObject::Create("Panel")->AddComponent<Image>();
  image->sprite = Sprites::Get("panel");
  ASSERT_NE(image->sprite, nullptr);
  image->type = Image::Type::Sliced;
  const float border = image->sprite->border.x;
  ASSERT_GT(border, 0.0f);
  UiMesh mesh;
  image->Populate(mesh, Rect(0, 0, 600, 300), Affine2D{});
  ASSERT_EQ(mesh.vertices().size(), 16u);
  // The grid's second column sits one border in, whatever the width.
  EXPECT_FLOAT_EQ(mesh.vertices()[1].x, border);
  EXPECT_FLOAT_EQ(mesh.vertices()[2].x, 600 - border);
  EXPECT_NEAR(Area(mesh), 600 * 300, 0.5f);
  // Narrower than two borders: the borders shrink to meet in the middle.
  mesh.Clear();
  image->Populate(mesh, Rect(0, 0, border, 300), Affine2D{});
  EXPECT_FLOAT_EQ(mesh.vertices()[1].x, border / 2);
}

TEST_F(UiFixture, HudOfImagesAndTextsBatchesIntoOneAtlasPage) {
  const char* icons[] = {"coin", "key", "gear", "speaker_on", "panel", "button"};
  float x = -400;
  for (const char* name : icons) {
    Image* image = AddImage(name, {x, 700}, {100, 100});
    image->sprite = Sprites::Get(name);
    GameObject* label = GameObject::Create("Label", image->transform());
    label->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
    label->AddComponent<Text>()->text = name;
    x += 160;
  }
  AddImage("Plain", {0, 0}, {50, 50});  // no sprite: the atlas's white area
  const UiMesh& mesh = UiRenderer::Get().Build();
  EXPECT_EQ(mesh.batches().size(), 1u) << "sprites, glyphs and plain rectangles share the shared atlas page";
  EXPECT_FALSE(mesh.indices().empty());
  UiRenderer::Get().Draw(1080, 1920);  // headless: no GL context, nothing drawn, no crash
  EXPECT_EQ(UiRenderer::Get().drawCalls(), 0);
}
