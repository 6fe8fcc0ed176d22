#include "content/crowd/SpectatorStand.h"

#include <algorithm>

#include "content/crowd/CrowdTemplates.h"
#include "content/runner/PartBuilder.h"
#include "gpuanim/GPUInstancingCrowdGenerator.h"
#include "gpuanim/SkinnedMeshCrowdGenerator.h"
#include "platform/core/Engine.h"

namespace {

constexpr Color kConcrete = Color::FromBytes(205, 210, 225);
constexpr Color kTrim = Color::FromBytes(255, 120, 60);
/// Spectators keep this far from the stand's edges [Units: m].
constexpr float kMargin = 0.4f;
constexpr float kTrimHeight = 0.18f;

template <class Generator>
void Fill(Generator& g, const SpectatorStandSpec& spec) {
  g.crowdShapeType = CrowdShapeType::Rectangle;
  g.generateInCuboidArea.width = std::max(0.0f, spec.width - 2 * kMargin);
  g.generateInCuboidArea.length = std::max(0.0f, spec.depth - 2 * kMargin);
  g.generateInCuboidArea.height = 0.0f;
  g.generateNum = spec.spectators;
  g.castShadow = spec.castShadow;
  g.receiveShadow = spec.receiveShadow;
}

}  // namespace

GameObject* SpectatorStand::Place(const SpectatorStandSpec& spec, Transform* parent) {
  static PartBuilder parts;
  GameObject* stand = GameObject::Create("SpectatorStand", parent);
  Transform* t = stand->transform();
  t->SetLocalPosition(spec.position);
  t->SetLocalEulerAngles({0, spec.yaw, 0});
  parts.Box("Platform", t, {spec.width, spec.height, spec.depth}, {0, spec.height * 0.5f, 0}, kConcrete);
  // A bright band along the front edge, facing the course.
  parts.Box("Trim", t, {spec.width + 0.02f, kTrimHeight, 0.06f}, {0, spec.height - kTrimHeight * 0.5f, spec.depth * 0.5f}, kTrim);

  GameObject* crowd = GameObject::Create("Crowd", t);
  crowd->transform()->SetLocalPosition({0, spec.height, 0});
  PrefabScope scope;
  if (spec.kind == SpectatorCrowdKind::Instanced) {
    auto* g = crowd->AddComponent<GPUInstancingCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::InstancedSpectator();
    Fill(*g, spec);
  } else {
    auto* g = crowd->AddComponent<SkinnedMeshCrowdGenerator>();
    g->crowdTemplate = CrowdTemplates::SkinnedSpectator();
    g->randomSpeedRange = {0.85f, 1.15f};
    g->randomPlayNoise = 1.0f;
    Fill(*g, spec);
  }
  return stand;
}
