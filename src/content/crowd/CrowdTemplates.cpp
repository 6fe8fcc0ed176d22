/*
 * Makes the callables that produce one spectator per call, either the baked mesh or the rigid
 * figure. Each captures a shared pointer to its assets, which keeps them alive as long as the
 * callable, and its own counter, so a new template starts again at the first shirt.
 */
#include "content/crowd/CrowdTemplates.h"

#include "content/crowd/RigidSpectator.h"
#include "content/crowd/SpectatorLook.h"
#include "content/runner/PartBuilder.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

CrowdTemplate CrowdTemplates::InstancedSpectator(SpectatorClip clip) {
  std::shared_ptr<const BakedSpectator> baked = BakedSpectator::Default();
  if (!baked) return {};
  return [baked, clip, next = size_t{0}]() mutable {
    GameObject* go = GameObject::Create("Spectator");
    PrefabScope scope;
    auto* renderer = go->AddComponent<MeshRenderer>();
    // The counter wraps by remainder: with four shirts, calls 0 to 5 take meshes 0, 1, 2, 3, 0, 1.
    renderer->mesh = baked->meshes[next++ % baked->meshes.size()];
    renderer->sharedMaterial = baked->material(clip);
    auto* player = go->AddComponent<GPUAnimationPlayer>();
    player->gpuAnimationConfig = baked->clip(clip).config;
    player->textureRawData = baked->clip(clip).rawData;
    player->enableInstancing = true;
    return go;
  };
}

CrowdTemplate CrowdTemplates::SkinnedSpectator() {
  // One builder for every copy of every crowd: its meshes and flat materials are shared.
  static PartBuilder parts;
  return [controller = RigidSpectator::Controller(), next = size_t{0}]() mutable {
    PrefabScope scope;
    return RigidSpectator::Build(parts, SpectatorLook::kShirts[next++ % SpectatorLook::kShirts.size()], controller);
  };
}
