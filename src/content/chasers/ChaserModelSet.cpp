/*
 * Reads each chaser model's mesh and its five animation clips, building file names from model and
 * state names. Loading is all or nothing: the first missing piece drops the whole set.
 */
#include "content/chasers/ChaserModelSet.h"

#include "gpuanim/AgentStates.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "platform/core/AssetPaths.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace {
// Clip suffixes in AgentStates order.
constexpr std::array<const char*, 5> kStateNames{"Falling", "Jump", "Crawl", "Run", "Idle"};
}  // namespace

std::shared_ptr<const ChaserModelSet> ChaserModelSet::Load(const std::string& animDir) {
  auto set = std::make_shared<ChaserModelSet>();
  std::shared_ptr<Shader> shader = Shader::Find("gpu_anim");
  for (size_t i = 0; i < kNames.size(); ++i) {
    ChaserModel& model = set->models[i];
    model.name = kNames[i];
    model.mesh = GPUAnimationAssetLoader::LoadMesh(animDir + "/" + model.name + ".mesh.json");
    if (!model.mesh) return nullptr;
    // This order fixes the index of the three lists, so configs, raw data and materials at one
    // index belong to the same state.
    for (const char* state : kStateNames) {
      GPUAnimationClipAssets clip = GPUAnimationAssetLoader::LoadClip(animDir, model.name + "_" + state);
      if (!clip.config) return nullptr;
      model.configs.push_back(clip.config);
      model.rawData.push_back(clip.rawData);
      // The chaser's tint goes to its ragdoll skin; the baked model keeps its vertex colours.
      model.materials.push_back(std::make_shared<Material>(shader));
    }
  }
  return set;
}

std::shared_ptr<const ChaserModelSet> ChaserModelSet::Default() {
  // The static is set once, so a failed load stays null for the rest of the run and is not tried
  // again.
  static std::shared_ptr<const ChaserModelSet> set = Load(AssetPaths::Resolve("anim"));
  return set;
}
