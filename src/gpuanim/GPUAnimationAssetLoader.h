#pragma once
// Reads and writes the baked animation assets: a clip's configuration (<clip>.json), its raw
// texture bytes (<clip>.bytes) and a model's skinned mesh (<model>.mesh.json). Loading checks
// the data against itself and logs one error naming the file and the field; it then returns
// null. Writing is deterministic: the same data gives the same bytes.
#include <memory>
#include <string>

#include "gpuanim/GPUAnimationConfig.h"
#include "gpuanim/RawDataAsset.h"

class Mesh;

/// One baked clip as the players take it.
struct GPUAnimationClipAssets {
  std::shared_ptr<GPUAnimationConfig> config;
  std::shared_ptr<RawDataAsset> rawData;
};

class GPUAnimationAssetLoader {
 public:
  static std::shared_ptr<GPUAnimationConfig> LoadConfig(const std::string& path);
  static std::shared_ptr<RawDataAsset> LoadRawData(const std::string& path);
  /// <directory>/<clip>.json and <clip>.bytes, with the bytes checked against the texture size;
  /// both null when either fails.
  static GPUAnimationClipAssets LoadClip(const std::string& directory, const std::string& clip);
  static std::shared_ptr<Mesh> LoadMesh(const std::string& path);

  /// False (and logged) when the file cannot be written.
  static bool SaveConfig(const GPUAnimationConfig& config, const std::string& path);
  static bool SaveRawData(const std::vector<uint8_t>& bytes, const std::string& path);
  static bool SaveMesh(const Mesh& mesh, const std::string& path);
};
