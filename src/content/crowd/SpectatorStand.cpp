/*
 * Assembles a spectator stand from boxes and puts a crowd generator on top of it. Place makes the
 * root and the platform, adds the optional rail and canopy, then creates the "Crowd" object at the
 * height of the top and gives it one of two generators, chosen by the spec's kind. Fill copies the
 * settings both generators share. No spectator is made here: the generator does that later from
 * its template and fields.
 */
#include "content/crowd/SpectatorStand.h"

#include <algorithm>

#include "content/crowd/CrowdTemplates.h"
#include "content/runner/PartBuilder.h"
#include "gpuanim/CrowdShapes.h"
#include "gpuanim/GPUInstancingCrowdGenerator.h"
#include "gpuanim/SkinnedMeshCrowdGenerator.h"
#include "platform/core/Engine.h"

namespace {

/// Spectators keep this far from the stand's edges [Units: m].
constexpr float kMargin = 0.4f;
constexpr float kTrimHeight = 0.18f;
constexpr float kRailHeight = 0.9f;
constexpr float kCanopyHeight = 3.2f;

// A railing along the front edge: posts every 1.5 m under a top bar.
void AddRail(PartBuilder& parts, Transform* t, const SpectatorStandSpec& layout) {
  const float front = layout.depth * 0.5f - 0.1f;
  // At least two posts, so the division by posts - 1 below is never by zero. A 12 m stand gets
  // int(12 / 1.5) + 1 = 9 posts, 11.8 / 8 = 1.475 m apart.
  const int posts = std::max(2, static_cast<int>(layout.width / 1.5f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float x = -layout.width * 0.5f + 0.1f + (layout.width - 0.2f) * static_cast<float>(i) / static_cast<float>(posts - 1);
    parts.Box("RailPost", t, {0.06f, kRailHeight, 0.06f}, {x, layout.height + kRailHeight * 0.5f, front}, layout.trim);
  }
  parts.Box("RailBar", t, {layout.width, 0.08f, 0.08f}, {0, layout.height + kRailHeight, front}, layout.trim);
}

// A flat roof over the back rows on four posts, its edge in the band's colour, leaving the front
// rows in the view of a camera above the course.
void AddCanopy(PartBuilder& parts, Transform* t, const SpectatorStandSpec& layout) {
  const float back = -layout.depth * 0.5f + 0.2f;
  const float middle = 0.0f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float z : {back, middle}) {
      parts.Box("CanopyPost", t, {0.14f, kCanopyHeight, 0.14f}, {sx * (layout.width * 0.5f - 0.2f), layout.height + kCanopyHeight * 0.5f, z}, layout.base);
    }
  }
  // For a depth of 4 m the roof is 2.6 m deep and centred at z = -1, so it runs from -2.3 to 0.3:
  // 0.3 m past the back edge and past the middle posts.
  parts.Box("Canopy", t, {layout.width + 0.4f, 0.14f, layout.depth * 0.5f + 0.6f}, {0, layout.height + kCanopyHeight, -layout.depth * 0.25f}, layout.trim);
}

void Fill(CrowdGeneratorFields& g, const SpectatorStandSpec& layout) {
  g.crowdShapeType = CrowdShapeType::Rectangle;
  // The margin comes off both sides, so 12 m leaves 11.2 m; a stand under 0.8 m is held at 0
  // instead of going negative.
  g.generateInCuboidArea.width = std::max(0.0f, layout.width - 2 * kMargin);
  g.generateInCuboidArea.length = std::max(0.0f, layout.depth - 2 * kMargin);
  g.generateInCuboidArea.height = 0.0f;
  g.generateNum = layout.spectators;
  g.castShadow = layout.castShadow;
  g.receiveShadow = layout.receiveShadow;
}

}  // namespace

GameObject* SpectatorStand::Place(const SpectatorStandSpec& layout, Transform* parent) {
  // One builder for all stands, kept until the program ends, so they share its meshes and its
  // material per colour.
  static PartBuilder parts;
  GameObject* stand = GameObject::Create("SpectatorStand", parent);
  Transform* t = stand->transform();
  t->SetLocalPosition(layout.position);
  t->SetLocalEulerAngles({0, layout.yaw, 0});
  parts.Box("Platform", t, {layout.width, layout.height, layout.depth}, {0, layout.height * 0.5f, 0}, layout.base);
  // A bright band along the front edge, facing the course.
  parts.Box("Trim", t, {layout.width + 0.02f, kTrimHeight, 0.06f}, {0, layout.height - kTrimHeight * 0.5f, layout.depth * 0.5f}, layout.trim);
  if (layout.rail) AddRail(parts, t, layout);
  if (layout.canopy) AddCanopy(parts, t, layout);

  GameObject* crowd = GameObject::Create("Crowd", t);
  crowd->transform()->SetLocalPosition({0, layout.height, 0});
  // Lasts until the return, so the template is made and the generator set up inside it.
  PrefabScope scope;
  if (layout.kind == SpectatorCrowdKind::Instanced) {
    auto* g = crowd->AddComponent<GPUInstancingCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::InstancedSpectator();
    Fill(*g, layout);
  } else {
    auto* g = crowd->AddComponent<SkinnedMeshCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::SkinnedSpectator();
    g->randomSpeedRange = {0.85f, 1.15f};
    g->randomPlayNoise = 1.0f;
    Fill(*g, layout);
  }
  return stand;
}
