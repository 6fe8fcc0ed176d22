#pragma once
// A hidden window with a GL context (Mesa through SDL's offscreen driver in CI), shared by the
// tests of a program, and a fresh engine per test. Pixels are read back before the swap.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

struct Rgba {
  int r, g, b, a;
  int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

class GlFixture : public ::testing::Test {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  static void SetUpTestSuite() {
    if (context()) return;
    std::string error;
    GlContextOptions options;
    options.title = "render tests";
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    context() = GlContext::Create(options, error);
    ASSERT_TRUE(context()) << error;
  }

  void SetUp() override {
    ASSERT_TRUE(context());
    context()->MakeCurrent();  // a window application of another test may have been current
    engine_.reset();  // a case may restart the engine
    engine_ = std::make_unique<Engine>();
    int w = 0, h = 0;
    context()->DrawableSize(w, h);
    Screen::SetSize(w, h);
    RenderSettings::Reset();
  }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  static std::unique_ptr<GlContext>& context() {
    static std::unique_ptr<GlContext> c;
    return c;
  }

  /// Runs one frame (which renders) and returns nothing; read pixels after.
  void Frame() { engine_->RunFrame(1.0f / 60.0f); }
  Rgba Pixel(int x, int y) const {
    auto p = context()->device().ReadPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba PixelAt(const Camera& camera, const Vector3& world) const {
    Vector3 s = camera.WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  /// A camera at `position` looking at `target`, clearing to black.
  Camera* MakeCamera(const Vector3& position, const Vector3& target, float depth = 0.0f) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->LookAt(target);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    cam->depth = depth;
    return cam;
  }
  static std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = std::make_shared<Material>(Shader::Find("unlit"));
    m->SetColor(c);
    return m;
  }
  static std::shared_ptr<Material> Lit(const Color& c) {
    auto m = std::make_shared<Material>(Shader::Find("lit"));
    m->SetColor(c);
    return m;
  }
  MeshRenderer* MakeRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& at) {
    GameObject* go = GameObject::Create(mesh->name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    return r;
  }

 private:
  std::unique_ptr<Engine> engine_;
};
