// Property blocks override the shared material per renderer, without touching the material.
#include "GlFixture.h"

namespace {
class PropertyBlockTest : public GlFixture {};

TEST_F(PropertyBlockTest, BlockColourOverridesOnlyItsRendererAndClearsBack) {
  Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
  auto shared = Unlit(Color::white());
  // Boxes 0.8 wide and one unit apart leave gaps of 0.2, so the pixel at each centre belongs to
  // its own box.
  auto mesh = Primitives::Box(Vector3(0.8f, 0.8f, 0.8f));
  MeshRenderer* a = MakeRenderer(mesh, shared, {-1, 0, 0});
  MeshRenderer* b = MakeRenderer(mesh, shared, {0, 0, 0});
  MeshRenderer* c = MakeRenderer(mesh, shared, {1, 0, 0});
  MaterialPropertyBlock block;
  block.SetColor(Shader::PropertyToID("_Color"), Color(1, 0, 0, 1));
  b->SetPropertyBlock(block);
  Frame();
  // Green tells the colours apart: white has 255 and the red override 0, while red is 255 in both.
  EXPECT_EQ(PixelAt(*camera, a->transform()->position()).g, 255);
  EXPECT_EQ(PixelAt(*camera, b->transform()->position()).g, 0);
  EXPECT_EQ(PixelAt(*camera, b->transform()->position()).r, 255);
  EXPECT_EQ(PixelAt(*camera, c->transform()->position()).g, 255) << "the override leaked into the next draw";
  EXPECT_EQ(shared->color(), Color::white());

  MaterialPropertyBlock read;
  b->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor(Shader::PropertyToID("_Color")), Color(1, 0, 0, 1));

  // Setting an empty block replaces the earlier one, so the material's white shows again and green
  // returns to 255.
  b->SetPropertyBlock(MaterialPropertyBlock());
  Frame();
  EXPECT_EQ(PixelAt(*camera, b->transform()->position()).g, 255);
}

TEST_F(PropertyBlockTest, SharedMaterialChangeShowsOnEveryRendererButOwnMaterialCopies) {
  Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
  auto shared = Unlit(Color::white());
  auto mesh = Primitives::Box(Vector3(0.8f, 0.8f, 0.8f));
  MeshRenderer* a = MakeRenderer(mesh, shared, {-1, 0, 0});
  MeshRenderer* b = MakeRenderer(mesh, shared, {1, 0, 0});
  // A frame is drawn in white first, so the next one has to pick up colours changed after the
  // material was already in use.
  Frame();
  shared->SetColor(Color::blue());
  // The shared material is already blue here, so a blue of 0 in a's pixel shows that green
  // replaced it in the copy.
  a->material()->SetColor(Color::green());  // a copy for a alone
  Frame();
  Rgba pa = PixelAt(*camera, a->transform()->position()), pb = PixelAt(*camera, b->transform()->position());
  EXPECT_EQ(pa.g, 255);
  EXPECT_EQ(pa.b, 0);
  EXPECT_EQ(pb.b, 255);
  EXPECT_EQ(pb.g, 0);
  // Still blue: setting green through a's own material did not write back to the shared one.
  EXPECT_EQ(shared->color(), Color::blue());
}
}  // namespace
