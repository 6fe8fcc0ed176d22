#pragma once
// The baked spectator: one mesh per shirt colour (the baked shirt is white), the Cheer and Idle
// clips, and one shared instanced material of the skinning shader per clip. Loaded once and
// shared by every copy, so a crowd draws in one instanced call per shirt colour.
#include <memory>
#include <string>
#include <vector>

#include "gpuanim/GPUAnimationAssetLoader.h"

class Material;
class Mesh;

enum class SpectatorClip { Cheer, Idle };

class BakedSpectator {
 public:
  /// Reads <animDir>/Spectator.mesh.json and the Spectator_Cheer and Spectator_Idle clips; null
  /// (with the loader's error naming the file) when any fails.
  static std::shared_ptr<const BakedSpectator> Load(const std::string& animDir);
  /// The spectator baked into the game's assets ("anim"), loaded on first use and kept; null
  /// when it cannot be read.
  static std::shared_ptr<const BakedSpectator> Default();

  const GPUAnimationClipAssets& clip(SpectatorClip c) const { return c == SpectatorClip::Cheer ? cheer : idle; }
  const std::shared_ptr<Material>& material(SpectatorClip c) const { return c == SpectatorClip::Cheer ? cheerMaterial : idleMaterial; }

  /// Indexed like SpectatorLook::kShirts.
  std::vector<std::shared_ptr<Mesh>> meshes;
  GPUAnimationClipAssets cheer;
  GPUAnimationClipAssets idle;
  // A clip's player sets its texture and root-motion keyword on the shared material, so each
  // clip needs its own.
  std::shared_ptr<Material> cheerMaterial;
  std::shared_ptr<Material> idleMaterial;
};
