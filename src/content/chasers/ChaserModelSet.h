#pragma once
// The six baked chaser models (one per hardness): mesh, one clip per animation state and one
// shared material per state, loaded once and shared by every chaser so their draws batch.
#include <array>
#include <memory>
#include <string>
#include <vector>

class GPUAnimationConfig;
class Material;
class Mesh;
struct RawDataAsset;

struct ChaserModel {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  /// Indexed by AgentStates.
  std::vector<std::shared_ptr<GPUAnimationConfig>> configs;
  std::vector<std::shared_ptr<RawDataAsset>> rawData;
  std::vector<std::shared_ptr<Material>> materials;
};

class ChaserModelSet {
 public:
  /// Model names in hardness order; the baked files are <name>.mesh.json and <name>_<state>.*.
  static constexpr std::array<const char*, 6> kNames{"VeryEasy", "Easy", "Medium", "Hard", "Insane", "Giant"};

  /// Reads the baked folder; null (with one logged error naming the file) when any part fails.
  static std::shared_ptr<const ChaserModelSet> Load(const std::string& animDir);
  /// The set baked into the game's assets ("anim"), loaded on first use and kept; null (logged
  /// once) when it cannot be read.
  static std::shared_ptr<const ChaserModelSet> Default();

  /// Indexed by AgentHardnessLevel.
  std::array<ChaserModel, 6> models;
};
