// CPU cost of submitting one frame of 2,000 lit, shadow-casting meshes, instanced and not, on
// an offscreen GL context. GPU times under a software rasteriser mean little; the figures are
// the render phase's own work and its draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"

namespace {
GlContext* Context() {
  static std::unique_ptr<GlContext> context = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContextOptions o;
    o.width = 540;
    o.height = 960;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    return GlContext::Create(o, error);
  }();
  return context.get();
}

void BM_SubmitFrame(benchmark::State& state) {
  GlContext* context = Context();
  if (!context) {
    state.SkipWithError("no GL context");
    return;
  }
  const bool instancing = state.range(0) != 0;
  const int count = static_cast<int>(state.range(1));
  Engine engine;
  int w = 0, h = 0;
  context->DrawableSize(w, h);
  Screen::SetSize(w, h);
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 20, -30});
  cam->transform()->LookAt(Vector3(0, 0, 20));
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});

  auto mesh = Primitives::Box();
  auto material = std::make_shared<Material>(Shader::Find("lit"));
  material->enableInstancing = instancing;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition({static_cast<float>(i % 50) * 1.5f - 37.0f, 0.5f, static_cast<float>(i / 50) * 1.5f});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.8f));
    r->SetPropertyBlock(block);
  }
  RenderSystem& system = engine.System<RenderSystem>();
  system.Render();  // compile the variants and upload the mesh outside the timing
  context->device().Finish();
  for (auto _ : state) {
    system.Render();
    state.PauseTiming();
    context->device().Finish();  // the rasteriser's work is not the submit cost
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = RenderStats::drawCalls;
  state.counters["objects"] = RenderStats::objectsDrawn;
}
BENCHMARK(BM_SubmitFrame)->ArgNames({"instanced", "meshes"})->Args({1, 2000})->Args({0, 2000})->Unit(benchmark::kMillisecond);
}  // namespace
