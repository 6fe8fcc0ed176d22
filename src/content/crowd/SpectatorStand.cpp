/*
 * Builds a platform with a trim strip and, on its top, a child object carrying one of two crowd
 * generators. Place chooses the generator and its template, then Fill copies the layout into the
 * fields both generators share. All of this is set before the generator's first frame, when it
 * makes the crowd.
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

constexpr Color kConcrete = Color::FromBytes(205, 210, 225);
constexpr Color kTrim = Color::FromBytes(255, 120, 60);
/// Spectators keep this far from the stand's edges [Units: m].
constexpr float kMargin = 0.4f;
constexpr float kTrimHeight = 0.18f;

// The margin comes off both sides: a 12 by 4 m stand leaves 11.2 by 3.2 m. A side under 0.8 m
// gives 0, not a negative size.
void Fill(CrowdGeneratorFields& g, const SpectatorStandSpec& layout) {
  g.crowdShapeType = CrowdShapeType::Rectangle;
  g.generateInCuboidArea.width = std::max(0.0f, layout.width - 2 * kMargin);
  g.generateInCuboidArea.length = std::max(0.0f, layout.depth - 2 * kMargin);
  g.generateInCuboidArea.height = 0.0f;
  g.generateNum = layout.spectators;
  g.castShadow = layout.castShadow;
  g.receiveShadow = layout.receiveShadow;
}

}  // namespace

GameObject* SpectatorStand::Place(const SpectatorStandSpec& layout, Transform* parent) {
  // Shared by all stands, so it outlives each of them.
  static PartBuilder parts;
  GameObject* stand = GameObject::Create("SpectatorStand", parent);
  Transform* t = stand->transform();
  t->SetLocalPosition(layout.position);
  t->SetLocalEulerAngles({0, layout.yaw, 0});
  // Boxes are placed by their centre, so raising this one by half its height puts its base at the
  // stand's origin.
  parts.Box("Platform", t, {layout.width, layout.height, layout.depth}, {0, layout.height * 0.5f, 0}, kConcrete);
  // A bright band along the front edge, facing the course.
  parts.Box("Trim", t, {layout.width + 0.02f, kTrimHeight, 0.06f}, {0, layout.height - kTrimHeight * 0.5f, layout.depth * 0.5f}, kTrim);

  GameObject* crowd = GameObject::Create("Crowd", t);
  crowd->transform()->SetLocalPosition({0, layout.height, 0});
  PrefabScope scope;
  if (layout.kind == SpectatorCrowdKind::Instanced) {
    auto* g = crowd->AddComponent<GPUInstancingCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::InstancedSpectator();
    Fill(*g, layout);
  } else {
    auto* g = crowd->AddComponent<SkinnedMeshCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::SkinnedSpectator();
    // At these speeds the 1.2 s cheer lasts between about 1.04 and 1.41 s, so neighbours drift out
    // of step.
    g->randomSpeedRange = {0.85f, 1.15f};
    g->randomPlayNoise = 1.0f;
    Fill(*g, layout);
  }
  return stand;
}
