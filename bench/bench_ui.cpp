// CPU cost of one UI frame: laying out and batching a HUD of 200 widgets (images and texts).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {
// 20 panels, each with a sliced background, an icon, a filled bar, a caption and a counter,
// and four more images or texts: 200 widgets in a tree three levels deep.
void BuildHud(Transform* canvas) {
  const char* icons[] = {"coin", "key", "gear", "star", "lock"};
  for (int p = 0; p < 20; ++p) {
    auto add = [](const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
      GameObject* go = GameObject::Create(name, parent);
      auto* rt = go->AddComponent<RectTransform>();
      rt->SetSizeDelta(size);
      rt->SetAnchoredPosition(pos);
      return go;
    };
    GameObject* panel = add("Panel", canvas, {-270.0f + 540.0f * (p % 2), 850.0f - 90.0f * (p / 2)}, {500, 80});
    auto* bg = panel->AddComponent<Image>();
    bg->sprite = Sprites::Get("panel");
    bg->type = Image::Type::Sliced;
    for (int k = 0; k < 5; ++k) {
      GameObject* icon = add("Icon", panel->transform(), {-220.0f + 60.0f * k, 0}, {50, 50});
      icon->AddComponent<Image>()->sprite = Sprites::Get(icons[k]);
    }
    auto* bar = add("Bar", panel->transform(), {120, -25}, {200, 16})->AddComponent<Image>();
    bar->sprite = Sprites::Get("bar");
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.05f * p;
    for (int k = 0; k < 3; ++k) {
      auto* text = add("Text", panel->transform(), {100.0f + 40.0f * k, 15}, {200, 40})->AddComponent<Text>();
      text->text = k == 0 ? "LEVEL " + std::to_string(p + 1) : std::to_string(150 * p + k);
      text->fontSize = 28;
      text->alignment = TextAnchor::MiddleCenter;
      text->outlineWidth = k == 0 ? 2.0f : 0.0f;
    }
  }
}
}  // namespace

static void BM_UiLayoutAndBatch200Widgets(benchmark::State& state) {
  Engine engine;
  Screen::SetSize(1080, 1920);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  BuildHud(canvasObject->transform());
  UiRenderer& renderer = UiRenderer::Get();
  renderer.Build();  // glyphs are made on first use
  size_t vertices = 0, batches = 0;
  for (auto _ : state) {
    const UiMesh& mesh = renderer.Build();
    vertices = mesh.vertices().size();
    batches = mesh.batches().size();
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_UiLayoutAndBatch200Widgets)->Unit(benchmark::kMicrosecond);
