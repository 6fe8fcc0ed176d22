#include "gpuanim/GPUInstancingCrowdGenerator.h"

#include "gpuanim/CrowdPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

void GPUInstancingCrowdGenerator::Start() { Generate(); }

void GPUInstancingCrowdGenerator::Generate() {
  for (int i = 0; i < generateNum; ++i) {
    GameObject* copy = CrowdPlacement::Spawn(*transform(), *this);
    if (!copy) return;
    // Copies share the template's material, so this turns instancing on once for all of them.
    if (auto* renderer = copy->GetComponentInChildren<Renderer>(true); renderer && renderer->sharedMaterial) {
      renderer->sharedMaterial->enableInstancing = true;
    }
  }
}
