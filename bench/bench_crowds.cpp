// CPU time of one frame (RunFrame: the players or animators, then rendering) of the same
// background crowd of spectators, made by the instancing generator with baked clips and by the
// skinned generator with Animator clips, on an offscreen GL context, with its draw calls.
//
// The software rasteriser runs each draw's vertex shader on the thread that draws, so there the
// baked crowd's skinning (a GPU's work) is counted as CPU time. With `vertexShading` 0 every
// character's meshes are swapped for one triangle once the crowd is made: players, animators,
// culling, batching and draw calls stay as they are, and the figure is the frame's CPU cost on a
// device that shades the vertices itself. Rasterising is waited for outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "content/crowd/CrowdTemplates.h"
#include "gpuanim/CrowdShapes.h"
#include "gpuanim/GPUInstancingCrowdGenerator.h"
#include "gpuanim/SkinnedMeshCrowdGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"

namespace {

GlContext* Context() {
  static std::unique_ptr<GlContext> context = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContextOptions o;
    o.width = 960;
    o.height = 540;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    return GlContext::Create(o, error);
  }();
  return context.get();
}

// Skinnable, so it stands in for the baked mesh as well as for the rigid parts.
std::shared_ptr<Mesh> OneTriangle() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(0.5f, 0, 0)});
  mesh->SetNormals(std::vector<Vector3>(3, Vector3(0, 0, -1)));
  mesh->SetColors(std::vector<Color>(3, Color::white()));
  mesh->SetBoneIndices(std::vector<glm::vec4>(3, glm::vec4(0.0f)));
  mesh->SetBoneWeights(std::vector<glm::vec4>(3, glm::vec4(1, 0, 0, 0)));
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

void Configure(CrowdGeneratorFields& g, int count, float width) {
  g.crowdShapeType = CrowdShapeType::Rectangle;
  g.generateInCuboidArea.width = width;
  g.generateInCuboidArea.length = width * 0.5f;
  g.generateInCuboidArea.height = 0.0f;
  g.generateNum = count;
}

void BM_CrowdFrame(benchmark::State& state) {
  GlContext* context = Context();
  if (!context) {
    state.SkipWithError("no GL context");
    return;
  }
  const bool instanced = state.range(0) != 0;
  const int count = static_cast<int>(state.range(1));
  const bool vertexShading = state.range(2) != 0;
  Engine engine;
  Random::InitState(7);
  int w = 0, h = 0;
  context->DrawableSize(w, h);
  Screen::SetSize(w, h);
  // Two spectators per square metre, all in view, facing the camera.
  const float width = std::sqrt(static_cast<float>(count));
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, width * 0.45f, width * 0.9f});
  cam->transform()->LookAt(Vector3::zero());
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 200, 0});

  GameObject* crowd = GameObject::Create("Crowd");
  {
    PrefabScope scope;
    if (instanced) {
      auto* g = crowd->AddComponent<GPUInstancingCrowdGenerator>();
      g->crowdTemplate = CrowdTemplates::InstancedSpectator();
      Configure(*g, count, width);
    } else {
      auto* g = crowd->AddComponent<SkinnedMeshCrowdGenerator>();
      g->crowdTemplate = CrowdTemplates::SkinnedSpectator();
      g->randomSpeedRange = {0.85f, 1.15f};
      g->randomPlayNoise = 1.0f;
      Configure(*g, count, width);
    }
  }
  // The crowd is made, the shaders compiled and the meshes and textures uploaded here.
  for (int i = 0; i < 3; ++i) engine.RunFrame(1 / 60.f);
  context->device().Finish();
  if (crowd->transform()->childCount() != count) {
    state.SkipWithError("the crowd was not made (baked assets missing?)");
    return;
  }
  if (!vertexShading) {
    // One triangle per mesh replaced, so the batches stay the same.
    std::map<const Mesh*, std::shared_ptr<Mesh>> triangles;
    for (MeshRenderer* r : crowd->GetComponentsInChildren<MeshRenderer>()) {
      std::shared_ptr<Mesh>& triangle = triangles[r->mesh.get()];
      if (!triangle) triangle = OneTriangle();
      r->mesh = triangle;
    }
  }
  for (auto _ : state) {
    engine.RunFrame(1 / 60.f);
    state.PauseTiming();
    context->device().Finish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = RenderStats::drawCalls;
  state.counters["objects"] = RenderStats::objectsDrawn;
  state.counters["characters"] = count;
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"instanced", "characters", "vertexShading"})
    ->ArgsProduct({{1, 0}, {500, 5000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
