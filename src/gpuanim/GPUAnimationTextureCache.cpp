/*
 * Shares one texture among acquirers of the same raw asset through two maps that gain and lose a
 * key together. A hit ignores `config`, so the first acquirer's size decides.
 */
#include "gpuanim/GPUAnimationTextureCache.h"

#include "platform/render/Texture2D.h"

std::shared_ptr<Texture2D> GPUAnimationTextureCache::Acquire(const Key& raw, const GPUAnimationConfig& config) {
  if (auto it = m_TextureDic.find(raw); it != m_TextureDic.end()) {
    ++m_TextureCounterDic[raw];
    return it->second;
  }
  auto texture = std::make_shared<Texture2D>(config.textureWidth, config.textureHeight, TextureFormat::RGBAHalf);
  texture->filterMode = FilterMode::Point;
  texture->wrapMode = TextureWrapMode::Clamp;
  // The bytes must be in before Apply, which uploads them and gives up the readable copy.
  texture->LoadRawTextureData(raw->bytes);
  texture->Apply(false, true);
  m_TextureDic[raw] = texture;
  m_TextureCounterDic[raw] = 1;
  return texture;
}

void GPUAnimationTextureCache::Release(const Key& raw) {
  int count = Count(raw);
  if (count > 0) --count;
  if (count != 0) {
    m_TextureCounterDic[raw] = count;
    return;
  }
  // An unknown key also arrives here with count 0, and both erases then do nothing.
  m_TextureDic.erase(raw);
  m_TextureCounterDic.erase(raw);
}

int GPUAnimationTextureCache::Count(const Key& raw) const {
  auto it = m_TextureCounterDic.find(raw);
  return it == m_TextureCounterDic.end() ? 0 : it->second;
}
