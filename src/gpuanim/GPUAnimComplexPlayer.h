#pragma once
// Plays one baked clip per chaser state on the object's MeshRenderer and switches between them
// on request. The clock runs on across switches, so the new clip continues from it.
#include <memory>
#include <vector>

#include "gpuanim/AgentStates.h"
#include "gpuanim/GPUAnimationPlayerBase.h"

class Material;

class GPUAnimComplexPlayer : public GPUAnimationPlayerBase {
 public:
  /// Per state, indexed by AgentStates.
  std::vector<std::shared_ptr<GPUAnimationConfig>> gpuAnimationConfig;
  std::vector<std::shared_ptr<RawDataAsset>> textureRawData;
  std::vector<std::shared_ptr<Material>> materialData;
  /// The state being played [Limit: 0..4].
  int currentIndex = 0;

  /// The textures of this class's players, by raw data (apart from GPUAnimationPlayer's).
  static GPUAnimationTextureCache s_TextureCache;

  /// Switches clips; a value outside Jump..Idle means Falling; the state already playing is
  /// ignored. Before the first frame this sets up early, and the first frame sets up again.
  void SwichState(AgentStates newState);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Setup();
  /// The current state's config, or null when the arrays do not reach it.
  GPUAnimationConfig* CurrentConfig() const;
};
