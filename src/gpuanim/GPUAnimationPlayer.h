#pragma once
// Plays one baked clip on the object's MeshRenderer (background crowds). Set up on the first
// frame, advanced every frame, its texture released when destroyed.
#include <memory>

#include "gpuanim/GPUAnimationPlayerBase.h"

class GPUAnimationPlayer : public GPUAnimationPlayerBase {
 public:
  std::shared_ptr<GPUAnimationConfig> gpuAnimationConfig;
  std::shared_ptr<RawDataAsset> textureRawData;

  /// The textures of this class's players, by raw data.
  static GPUAnimationTextureCache s_TextureCache;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
