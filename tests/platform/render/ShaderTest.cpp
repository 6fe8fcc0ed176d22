// Shaders: keyword variants, per-instance properties in both draw paths, extra vertex streams
// and the failures a content author can cause.
#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/core/Log.h"

namespace {
// Red from a per-instance float, green from the first bone weight, placed by a per-instance
// matrix; BLUE turns it blue.
const char* kVertex = R"(
#pragma instanced float _Value
#pragma instanced mat4 _Offset
out vec4 v_C;
void main() {
  v_C = vec4(_Value, a_BoneWeights.x, 0.0, 1.0);
  gl_Position = u_ViewProj * (_Offset * (u_Model * vec4(a_Position, 1.0)));
}
)";
// The BLUE branch assigns last and so wins over the colour from the vertex stage. Neither source
// declares the a_, u_ and o_ names it uses, so both depend on declarations added before they are
// compiled.
const char* kFragment = R"(
in vec4 v_C;
void main() {
  o_Color = v_C;
#ifdef BLUE
  o_Color = vec4(0.0, 0.0, 1.0, 1.0);
#endif
}
)";

class ShaderTest : public GlFixture {
 protected:
  std::shared_ptr<Mesh> WeightedBox() {
    auto mesh = Primitives::Box(Vector3(0.6f, 0.6f, 0.6f));
    // One weight per vertex keeps the stream as long as the positions. Its x of 1 becomes the
    // green channel, so a full green pixel proves the stream reached the shader.
    mesh->SetBoneWeights(std::vector<glm::vec4>(static_cast<size_t>(mesh->vertexCount()), glm::vec4(1, 0, 0, 0)));
    return mesh;
  }
};

TEST_F(ShaderTest, InstancedPropertiesComeFromEachBlockInBothDrawPaths) {
  for (bool instancing : {true, false}) {
    // The fixture has already run this once before the body. It runs again for each pass because
    // the exact draw counts below leave no room for boxes of the previous pass.
    SetUp();
    Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
    auto material = std::make_shared<Material>(std::make_shared<Shader>("test", kVertex, kFragment));
    material->enableInstancing = instancing;
    // These material values serve the renderer without a block: full red and no offset.
    material->SetFloat("_Value", 1.0f);
    material->SetMatrix("_Offset", Matrix4x4(1.0f));
    auto mesh = WeightedBox();
    MeshRenderer* plain = MakeRenderer(mesh, material, {-1, 0, 0});
    MeshRenderer* moved = MakeRenderer(mesh, material, {-1, -1, 0});
    MaterialPropertyBlock block;
    block.SetFloat("_Value", 0.5f);
    // The shift is added to the renderer's own place: (-1, -1, 0) plus (2, 1, 0) lands on (1, 0,
    // 0).
    block.SetMatrix("_Offset", glm::translate(Matrix4x4(1.0f), glm::vec3(2, 1, 0)));
    moved->SetPropertyBlock(block);
    Frame();
    // Different blocks must not split the batch: both values are declared per instance, so two
    // boxes sharing mesh and material fit in one draw.
    EXPECT_EQ(RenderStats::drawCalls, instancing ? 1 : 2);
    Rgba a = PixelAt(*camera, plain->transform()->position());
    Rgba b = PixelAt(*camera, Vector3(1, 0, 0));  // where the block's matrix moved the second
    EXPECT_EQ(a.r, 255) << "instancing " << instancing;
    EXPECT_EQ(a.g, 255) << "bone weights stream, instancing " << instancing;
    // Half of 255 is 127.5, so either rounding passes.
    EXPECT_NEAR(b.r, 128, 1) << "instancing " << instancing;
    // Nothing may remain where the transform alone would put the box; a red of 0 shows the matrix
    // was applied.
    EXPECT_EQ(PixelAt(*camera, moved->transform()->position()).r, 0) << "instancing " << instancing;
  }
}

TEST_F(ShaderTest, KeywordsSelectTheCompiledVariant) {
  Camera* camera = MakeCamera({0, 0, -4}, Vector3::zero());
  auto material = std::make_shared<Material>(std::make_shared<Shader>("test", kVertex, kFragment));
  material->SetFloat("_Value", 1.0f);
  material->SetMatrix("_Offset", Matrix4x4(1.0f));
  MeshRenderer* r = MakeRenderer(WeightedBox(), material, Vector3::zero());
  material->EnableKeyword("BLUE");
  EXPECT_TRUE(material->IsKeywordEnabled("BLUE"));
  Frame();
  EXPECT_EQ(PixelAt(*camera, r->transform()->position()).b, 255);
  material->DisableKeyword("BLUE");
  // With the keyword off the same material has to go back to the plain variant, which gives red 1,
  // green 1 and blue 0.
  Frame();
  Rgba px = PixelAt(*camera, r->transform()->position());
  EXPECT_EQ(px.b, 0);
  EXPECT_EQ(px.r, 255);
}

TEST_F(ShaderTest, BrokenOrMissingShadersAreLoggedAndSkipped) {
  LogCapture log;
  EXPECT_EQ(Shader::Find("no-such-shader"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-shader"));

  MakeCamera({0, 0, -4}, Vector3::zero());
  // Only the vertex source is wrong; the fragment source is the one the other tests draw with, so
  // the error must name the vertex stage.
  auto broken = std::make_shared<Material>(std::make_shared<Shader>("broken", "void main() { nope; }", kFragment));
  MakeRenderer(Primitives::Box(), broken, Vector3::zero());
  MakeRenderer(Primitives::Box(), Unlit(Color::white()), {1, 0, 0});
  Frame();
  // The second frame meets the broken shader again and must not log it again: the two errors are
  // the missing name and this one compile failure.
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken (vertex) does not compile"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "each failure is logged once";
  // The broken box is left out while the working one beside it still draws.
  EXPECT_EQ(RenderStats::drawCalls, 1);
}

TEST(ShaderPropertyTest, IdsAreStableDistinctAndNamed) {
  int color = Shader::PropertyToID("_Color");
  EXPECT_EQ(Shader::PropertyToID("_Color"), color);
  EXPECT_NE(Shader::PropertyToID("_MainTex"), color);
  EXPECT_EQ(Shader::PropertyName(color), "_Color");
  // An id that was never handed out gives an empty name.
  EXPECT_EQ(Shader::PropertyName(-5), "");
}
}  // namespace
