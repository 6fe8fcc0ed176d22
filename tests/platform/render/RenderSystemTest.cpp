// Renderers and cameras take part in a frame exactly while enabled on an active object.
#include "GlFixture.h"

namespace {
class RenderSystemTest : public GlFixture {};

TEST_F(RenderSystemTest, DisabledDeactivatedAndDestroyedRenderersLeaveTheFrame) {
  MakeCamera({0, 0, -5}, Vector3::zero());
  auto material = Unlit(Color::white());
  MakeRenderer(Primitives::Box(), material, {-1, 0, 0});
  MeshRenderer* other = MakeRenderer(Primitives::Box(), material, {1, 0, 0});
  Frame();
  ASSERT_EQ(RenderStats::drawCalls, 2);

  other->SetEnabled(false);
  Frame();
  EXPECT_EQ(RenderStats::drawCalls, 1);
  other->SetEnabled(true);
  other->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(RenderStats::drawCalls, 1);
  other->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(RenderStats::drawCalls, 2);
  Object::Destroy(other->gameObject());
  Frame();  // gone at the end of this frame
  Frame();
  EXPECT_EQ(RenderStats::drawCalls, 1);
}

TEST_F(RenderSystemTest, OffscreenObjectsAreCulledAndInvalidMeshesSkipped) {
  MakeCamera({0, 0, -5}, Vector3::zero());
  auto material = Unlit(Color::white());
  MakeRenderer(Primitives::Box(), material, Vector3::zero());
  MakeRenderer(Primitives::Box(), material, {0, 0, -20});  // behind the camera
  MakeRenderer(Primitives::Box(), material, {50, 0, 0});   // far to the side
  auto broken = std::make_shared<Mesh>();
  broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken->SetTriangles({0, 1, 7});
  MakeRenderer(broken, material, Vector3::zero());
  Frame();
  EXPECT_EQ(RenderStats::drawCalls, 1);
  EXPECT_EQ(RenderStats::triangles, 12);
}
}  // namespace
