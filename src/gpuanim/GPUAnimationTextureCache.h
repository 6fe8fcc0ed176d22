#pragma once
// Bone-matrix textures shared by every player of one class that plays the same raw data, with
// a count of acquisitions not yet released. Each player class keeps its own cache.
#include <map>
#include <memory>

#include "gpuanim/GPUAnimationConfig.h"
#include "gpuanim/RawDataAsset.h"

class Texture2D;

class GPUAnimationTextureCache {
 public:
  /// Keys hold their asset, so a freed asset's address is never mistaken for a new one.
  using Key = std::shared_ptr<const RawDataAsset>;

  std::map<Key, std::shared_ptr<Texture2D>> m_TextureDic;
  std::map<Key, int> m_TextureCounterDic;

  /// The cached texture of `raw` with its count raised; else a new RGBA half-float texture of
  /// the config's size, point filtered, loaded with the bytes, uploaded without mipmaps and
  /// made unreadable, with count 1.
  std::shared_ptr<Texture2D> Acquire(const Key& raw, const GPUAnimationConfig& config);
  /// Lowers the count; at 0 the texture leaves the cache and is destroyed once nothing else
  /// draws with it.
  void Release(const Key& raw);
  /// Acquisitions not yet released (0 when absent).
  int Count(const Key& raw) const;
};
