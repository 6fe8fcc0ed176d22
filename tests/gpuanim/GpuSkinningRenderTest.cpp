// The skinning shader on a real GL context (Mesa through SDL's offscreen driver): baked
// chasers are drawn, move between frames, and a crowd of them batches into instanced draws.
#include <gtest/gtest.h>

#include "GPUAnimTestData.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"

namespace {

constexpr int kSize = 128;

// One context for the whole program, never torn down: unloading the GL driver at exit would
// orphan its allocations and the leak checker would blame them on us.
GlContext* SharedContext(std::string& error) {
  // The initializer runs on the first call only, so the reference to that caller's error string is
  // not used after the call returns. Releasing the pointer means no destructor runs at exit.
  static GlContext* context = [&error] {
    GlContextOptions options;
    options.width = kSize;
    options.height = kSize;
    options.hidden = true;
    options.vsync = false;
    return GlContext::Create(options, error).release();
  }();
  return context;
}

class GpuSkinningRenderTest : public ::testing::Test {
 protected:
  // The context has to exist before the engine and the assets that draw with it. A failed
  // assertion here makes gtest skip the test body, so the tests can use the clip and the mesh
  // without checking them.
  void SetUp() override {
    std::string error;
    context = SharedContext(error);
    ASSERT_TRUE(context) << error;
    Screen::SetSize(kSize, kSize);
    engine = std::make_unique<Engine>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 1.0f, -4.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 30, 0});
    clip = GPUAnimationAssetLoader::LoadClip(gpuanim_test::BakedDir(), "Medium_Run");
    mesh = GPUAnimationAssetLoader::LoadMesh(gpuanim_test::BakedDir() + "/Medium.mesh.json");
    ASSERT_TRUE(clip.config && mesh);
    material = std::make_shared<Material>(Shader::Find("gpu_anim"));
    material->SetColor(Color(0.9f, 0.3f, 0.2f));
  }
  // Ends the engine and its objects first; the fixture's own mesh and material references go
  // later, while the shared context is still alive.
  void TearDown() override { engine.reset(); }

  GPUAnimationPlayer* Spawn(const Vector3& position, float scale = 1.0f) {
    GameObject* go = GameObject::Create("Chaser");
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(Vector3(scale, scale, scale));
    // The camera looks along +z from z = -4, so the half turn makes the chaser face it.
    go->transform()->SetEulerAngles({0, 180, 0});
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->sharedMaterial = material;
    // The player wakes when this scope closes, after its clip and instancing flag have been set.
    PrefabScope scope;
    auto* player = go->AddComponent<GPUAnimationPlayer>();
    player->gpuAnimationConfig = clip.config;
    player->textureRawData = clip.rawData;
    player->enableInstancing = true;
    return player;
  }

  // Advances the animation before drawing, so the pixels show the frame index chosen in this same
  // step. The result has four bytes per pixel, row after row.
  std::vector<uint8_t> Frame(float dt) {
    engine->RunFrame(dt);
    engine->System<RenderSystem>().Render();
    return context->device().ReadPixels(0, 0, kSize, kSize);
  }
  // Counts pixels whose red, green and blue add up to more than 30 and ignores alpha. On the black
  // background (10, 10, 10) is not counted and (11, 10, 10) is. The size must be a multiple of
  // four.
  static int Lit(const std::vector<uint8_t>& pixels) {
    int n = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) n += (pixels[i] + pixels[i + 1] + pixels[i + 2]) > 30;
    return n;
  }

  GlContext* context = nullptr;
  std::unique_ptr<Engine> engine;
  GPUAnimationClipAssets clip;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

TEST_F(GpuSkinningRenderTest, SkinnedChaserIsDrawnAndMoves) {
  LogCapture log;
  // Without a random phase the first image is certain to show frame 0, which the comparison with
  // the half-way pose relies on.
  clip.config->individualDifferenceEnabled = false;
  Spawn({0, 0, 0});
  const std::vector<uint8_t> first = Frame(0.0f);
  EXPECT_GT(Lit(first), 300) << "the chaser covers part of the view";
  Frame(clip.config->length * 0.5f);  // still shows frame 0, then the clock moves on
  const std::vector<uint8_t> later = Frame(0.0f);
  EXPECT_NE(first, later) << "a later frame poses the limbs differently";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GpuSkinningRenderTest, CrowdSharingMeshAndMaterialDrawsInstanced) {
  LogCapture log;
  // The row runs from x = -3 to -3 + 0.55 * 11 = 3.05, eight units in front of the camera. Phase
  // offsets are left as the clip has them, since a frame index of its own must not push a member
  // out of the batch.
  for (int i = 0; i < 12; ++i) Spawn({-3.0f + 0.55f * static_cast<float>(i), 0, 4.0f}, 0.5f);
  Frame(1 / 60.f);
  EXPECT_GE(RenderStats::instancedDrawCalls, 1);
  EXPECT_GE(RenderStats::objectsDrawn, 12);
  EXPECT_LE(RenderStats::drawCalls, 4) << "one batch per pass, not one call per member";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
