/*
 * Builds plain course tiles from one shared kit of meshes, materials and an animator controller. A
 * tile is a still root with the solid box, a drawn "Visual" that the clips move, and a trigger
 * over the top whose Platform holds the tile's animator. The controller reaches the paints by
 * object path, so the names given in the build and the paths in the clips must stay the same.
 */
#include "content/course/PlatformTilePrefab.h"

#include <string>

#include "content/course/PlatformThemes.h"
#include "course/Platform.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

// The progress record checks a stored theme selection against this many themes.
static_assert(PlatformThemes::kCount == LevelData::kThemeCount);

namespace {
constexpr float kZoneHeight = 1.2f;  // of the reaction zone above the top face [Units: m]
constexpr float kDip = 0.12f;        // how far the slab gives under the runner [Units: m]

std::shared_ptr<Material> Instanced(const Color& c) {
  auto m = std::make_shared<Material>(Shader::Find("lit"));
  m->SetColor(c);
  m->enableInstancing = true;
  return m;
}

// Relative to the object with the Animator, the tile's root; renaming "Visual" or a paint child
// cuts the clips off from it.
std::string PaintPath(int i) { return "Visual/Paint" + std::to_string(i); }

std::shared_ptr<const AnimatorController> BuildController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "PlatformTile";
  c->AddParameter("ThemeID", AnimatorControllerParameterType::Int);
  c->AddParameter("Action", AnimatorControllerParameterType::Bool);
  auto& layer = c->AddLayer("Base");

  auto idle = std::make_shared<AnimationClip>("Idle");
  // Idle writes every paint off, so the state by itself describes a wholly untouched tile.
  for (int i = 0; i < PlatformThemes::kCount; ++i) idle->SetCurve(PaintPath(i), "m_IsActive", AnimationCurve::Constant(0, 0.1f, 0));
  idle->SetCurve("Visual", "localPosition.y", AnimationCurve::Constant(0, 0.1f, 0));
  AnimatorState& idleState = layer.AddState("Idle", idle);
  layer.defaultState = "Idle";

  // One state per theme, entered from Idle when both conditions hold: with "Action" set and
  // "ThemeID" 3, only the transition to "Theme3" matches.
  for (int theme = 0; theme < PlatformThemes::kCount; ++theme) {
    auto clip = std::make_shared<AnimationClip>("Theme" + std::to_string(theme));
    for (int i = 0; i < PlatformThemes::kCount; ++i) {
      // Each clip writes all eight flags, not just its own, so exactly one paint shows while it
      // plays.
      clip->SetCurve(PaintPath(i), "m_IsActive", AnimationCurve::Constant(0, 0.3f, i == theme ? 1.0f : 0.0f));
    }
    // The paint spreads from the middle as the slab dips and springs back.
    clip->SetCurve(PaintPath(theme), "localScale.x", AnimationCurve::EaseInOut(0, 0.2f, 0.2f, 1.0f));
    clip->SetCurve(PaintPath(theme), "localScale.z", AnimationCurve::EaseInOut(0, 0.2f, 0.2f, 1.0f));
    // Only the drawn slab dips, 0.12 m down at 0.08 s and back by 0.3 s; the solid box is on the
    // root, so the footing never moves.
    clip->SetCurve("Visual", "localPosition.y", AnimationCurve({{0.0f, 0.0f}, {0.08f, -kDip}, {0.3f, 0.0f}}));
    layer.AddState("Theme" + std::to_string(theme), clip);
    idleState.AddTransition("Theme" + std::to_string(theme))
        .When(AnimatorConditionMode::If, "Action")
        .When(AnimatorConditionMode::Equals, "ThemeID", static_cast<float>(theme));
  }
  return c;
}
}  // namespace

PlatformTilePrefab::Kit::Kit()
    : slab(Primitives::Box({kWidth, kThickness, kLength})),
      paint(Primitives::Box({kWidth - 0.1f, 0.03f, kLength - 0.1f})),
      bare{Instanced(Color::FromBytes(236, 236, 240)), Instanced(Color::FromBytes(214, 216, 224))},
      controller(BuildController()) {
  for (int i = 0; i < PlatformThemes::kCount; ++i) themes[i] = Instanced(PlatformThemes::kPaint[static_cast<size_t>(i)]);
}

GameObject* PlatformTilePrefab::Build(Transform* parent, const Kit& kit, int index) {
  GameObject* tile = GameObject::Create("PlatformQuad", parent);
  tile->SetTag("Platform");
  tile->AddComponent<BoxCollider>()->SetSize({kWidth, kThickness, kLength});
  auto* animator = tile->AddComponent<Animator>();
  animator->SetController(kit.controller);

  GameObject* visual = GameObject::Create("Visual", tile->transform());
  auto* slab = visual->AddComponent<MeshRenderer>();
  slab->mesh = kit.slab;
  // Even tiles take the first look, odd ones the second; `index` must not be negative, since -1 %
  // 2 is -1 and falls outside the array.
  slab->sharedMaterial = kit.bare[index % 2];
  for (int i = 0; i < PlatformThemes::kCount; ++i) {
    GameObject* paint = GameObject::Create("Paint" + std::to_string(i), visual->transform());
    // The paint is 0.03 m thick, so its underside at 0.495 is sunk in the slab and its top at
    // 0.525 clears the face at 0.5.
    paint->transform()->SetLocalPosition({0.0f, kPaintLift, 0.0f});
    auto* r = paint->AddComponent<MeshRenderer>();
    r->mesh = kit.paint;
    r->sharedMaterial = kit.themes[i];
    r->shadowCastingMode = ShadowCastingMode::Off;
    paint->SetActive(false);
  }

  AddReactZone(tile, animator);
  return tile;
}

void PlatformTilePrefab::AddReactZone(GameObject* tile, Animator* animator) {
  GameObject* zone = GameObject::Create("ReactZone", tile->transform());
  zone->SetLayer(Layers::IgnoreRaycast);
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({kWidth, kZoneHeight, kLength});
  // Stands the zone on the top face: centred at 1.1, it spans heights 0.5 to 1.7.
  box->SetCenter({0.0f, kThickness * 0.5f + kZoneHeight * 0.5f, 0.0f});
  zone->AddComponent<Platform>()->animator = animator;
}
