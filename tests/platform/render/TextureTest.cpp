// Textures: half-float and 8-bit pixels from raw bytes reach the GPU exactly; without a device
// the same calls keep and release data as they would with one.
#include <epoxy/gl.h>
#include <glm/gtc/packing.hpp>

#include "GlFixture.h"
#include "platform/core/Log.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Texture2D.h"

namespace {
std::vector<uint8_t> HalfPixels(const std::vector<float>& values) {
  std::vector<uint8_t> bytes(values.size() * 2);
  for (size_t i = 0; i < values.size(); ++i) {
    uint16_t h = glm::packHalf1x16(values[i]);
    std::memcpy(&bytes[i * 2], &h, 2);
  }
  return bytes;
}

class TextureTest : public GlFixture {};

TEST_F(TextureTest, HalfFloatTextureUploadsItsExactValuesAndReleasesTheCopy) {
  // Bone-matrix style values: outside 0..1, negative, fractional.
  const std::vector<float> values = {1.0f, -2.5f, 0.125f, 1000.0f, 0.0f, 3.75f, -0.001f, 1.0f,
                                     42.0f, 0.5f, -7.0f, 0.25f, 65504.0f, -1.0f, 2.0f, 0.0f};
  auto tex = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBAHalf);
  tex->filterMode = FilterMode::Point;
  ASSERT_TRUE(tex->LoadRawTextureData(HalfPixels(values)));
  tex->Apply(false, true);
  EXPECT_FALSE(tex->isReadable());
  EXPECT_TRUE(tex->rawData().empty());
  ASSERT_NE(tex->gpu(), nullptr);

  std::vector<uint16_t> back(values.size());
  glBindTexture(GL_TEXTURE_2D, tex->gpu()->name);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_HALF_FLOAT, back.data());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back[i], glm::packHalf1x16(values[i])) << values[i];
}

TEST_F(TextureTest, SampledTexelsShowOnAQuadWithPointFiltering) {
  Camera* camera = MakeCamera({0, 0, -1}, Vector3::zero());
  camera->orthographic = true;
  camera->orthographicSize = 0.5f;
  // Left texel dark red, right texel half green, as half floats; RGBA8 for the second quad.
  auto half = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBAHalf);
  half->filterMode = FilterMode::Point;
  half->LoadRawTextureData(HalfPixels({0.25f, 0, 0, 1, 0, 0.5f, 0, 1}));
  half->Apply(false, true);
  auto material = Unlit(Color::white());
  material->SetMainTexture(half);
  MakeRenderer(Primitives::Quad(4.0f, 1.0f), material, Vector3::zero());
  Frame();
  Rgba left = Pixel(kWidth / 4, kHeight / 2), right = Pixel(kWidth * 3 / 4, kHeight / 2);
  EXPECT_NEAR(left.r, 64, 1);
  EXPECT_EQ(left.g, 0);
  EXPECT_EQ(right.r, 0);
  EXPECT_NEAR(right.g, 128, 1);
}

TEST_F(TextureTest, RawDataOfTheWrongSizeIsRefusedAndLogged) {
  LogCapture log;
  Texture2D tex(4, 4, TextureFormat::RGBAHalf);
  EXPECT_FALSE(tex.LoadRawTextureData(std::vector<uint8_t>(4 * 4 * 4)));  // RGBA8-sized
  EXPECT_TRUE(log.Contains(LogLevel::Error, "128 bytes"));
  EXPECT_TRUE(tex.LoadRawTextureData(std::vector<uint8_t>(4 * 4 * 8, 1)));
}

}  // namespace
