// With no GL device (headless runs) the render API works and nothing draws. ctest runs each
// case in its own process, so no device from a GL test is current here then; in a whole-program
// run a device may be, and the device's half of the contract is checked instead.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture2D.h"

namespace {
TEST(NullDeviceTest, ApplyKeepsPixelsForALaterDeviceAndReleasesTheReadableCopy) {
  Texture2D tex(1, 1);
  tex.SetPixel(0, 0, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(tex.GetPixel(0, 0), Color::FromBytes(255, 128, 0));
  tex.Apply(false, true);
  EXPECT_EQ(tex.applyCount(), 1);
  EXPECT_FALSE(tex.isReadable());
  EXPECT_TRUE(tex.rawData().empty());
  if (!RenderDevice::Current()) {
    EXPECT_EQ(tex.gpu(), nullptr);
    EXPECT_EQ(tex.PixelsForUpload().size(), 4u) << "pixels must wait for a device";
  } else {
    EXPECT_NE(tex.gpu(), nullptr);
    EXPECT_TRUE(tex.PixelsForUpload().empty()) << "uploaded pixels are released";
  }
}

TEST(NullDeviceTest, FramesRunWithCamerasAndRenderersAndDrawNothing) {
  Engine engine;
  GameObject::Create("Camera")->AddComponent<Camera>()->gameObject()->SetTag("MainCamera");
  auto* r = GameObject::Create("Box")->AddComponent<MeshRenderer>();
  r->mesh = Primitives::Box();
  r->sharedMaterial = std::make_shared<Material>(Shader::Find("lit"));
  RenderStats::drawCalls = 7;
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
  if (!RenderDevice::Current()) {
    EXPECT_EQ(RenderStats::drawCalls, 7) << "no device, no frame drawn";
  } else {
    EXPECT_GE(RenderStats::drawCalls, 1);
  }
  EXPECT_NE(Camera::main(), nullptr);
  EXPECT_TRUE(r->bounds().Contains(Vector3::zero()));
}
}  // namespace
