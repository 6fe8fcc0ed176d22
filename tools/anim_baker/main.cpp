// Bakes every creature's skinned mesh and clips into a folder, at build time:
//   anim_baker <output directory>
// Writes <model>.mesh.json, <model>_<clip>.json and <model>_<clip>.bytes per model, and
// index.json listing them. The same sources give the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ClipBaker.h"
#include "ClipCatalog.h"
#include "CreatureCatalog.h"
#include "CreatureRig.h"
#include "SkinnedMeshBuilder.h"
#include "gpuanim/GPUAnimationAssetLoader.h"
#include "platform/core/Engine.h"

namespace {

// Uses one rig for the mesh and then for each clip in turn. The first failed save returns false,
// leaving files already written in place; the index entry is added only once everything for the
// model is saved.
bool BakeModel(const CreatureModel& model, const std::vector<ProceduralClip>& clips, const std::string& dir,
               nlohmann::json& index) {
  CreatureRig rig(model);
  const std::string mesh = model.name + ".mesh.json";
  if (!GPUAnimationAssetLoader::SaveMesh(*SkinnedMeshBuilder::Build(rig), dir + "/" + mesh)) return false;
  nlohmann::json names = nlohmann::json::array();
  for (const ProceduralClip& clip : clips) {
    BakedClip baked = ClipBaker::Bake(rig, clip);
    // Both files and the index entry take the baked config's name, so a name listed in the index
    // leads straight to its pair of files.
    const std::string base = dir + "/" + baked.config.animationName;
    if (!GPUAnimationAssetLoader::SaveConfig(baked.config, base + ".json") ||
        !GPUAnimationAssetLoader::SaveRawData(baked.rawData, base + ".bytes")) {
      return false;
    }
    names.push_back(baked.config.animationName);
  }
  index.push_back({{"name", model.name}, {"mesh", mesh}, {"clips", names}});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: anim_baker <output directory>\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  // An existing folder is not an error, though the call then returns false, so the error code is
  // tested instead of the result.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "anim_baker: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  // Must exist before the first BakeModel call, whose rig creates scene objects.
  Engine engine;
  nlohmann::json models = nlohmann::json::array();
  // The loop keeps the returned vector alive, which matters because each rig holds a pointer to
  // its model.
  for (const CreatureModel& model : CreatureCatalog::Chasers()) {
    if (!BakeModel(model, ClipCatalog::ChaserClips(model), dir, models)) return 1;
  }
  const CreatureModel spectator = CreatureCatalog::Spectator();
  if (!BakeModel(spectator, ClipCatalog::SpectatorClips(spectator), dir, models)) return 1;
  // Object keys come out sorted (clips, mesh, name) while the models array keeps baking order, so
  // the text does not vary between runs.
  const std::string index = nlohmann::json{{"models", models}}.dump(1) + "\n";
  // Binary mode keeps line ends as written on every platform. The index comes last, so a failed
  // model ends the run before this point.
  std::ofstream out(dir + "/index.json", std::ios::binary | std::ios::trunc);
  out << index;
  // A failed open also leaves the stream in a failed state, so one test covers opening and
  // inserting.
  if (!out) {
    std::cerr << "anim_baker: cannot write " << dir << "/index.json\n";
    return 1;
  }
  return 0;
}
