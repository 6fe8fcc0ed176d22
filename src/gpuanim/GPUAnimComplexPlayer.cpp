/*
 * Holds a config, raw texture data and a material per state, and plays the set that currentIndex
 * selects. Awake finds the renderer, so a state change arriving before Start can already run
 * Setup. Update advances the clip only when the state has a config and a texture has been
 * acquired.
 */
#include "gpuanim/GPUAnimComplexPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

GPUAnimationTextureCache GPUAnimComplexPlayer::s_TextureCache;

namespace {
template <class T>
const std::shared_ptr<T>* At(const std::vector<std::shared_ptr<T>>& list, int index) {
  // Null stands for a negative index, one past the end and an empty slot alike. Otherwise the
  // result points into the list itself, so it must not outlive a change to that list.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return nullptr;
  return &list[static_cast<size_t>(index)];
}
}  // namespace

void GPUAnimComplexPlayer::Awake() { m_MeshRenderer = GetComponent<MeshRenderer>(); }

void GPUAnimComplexPlayer::Start() { Setup(); }

void GPUAnimComplexPlayer::SwichState(AgentStates newState) {
  int value = static_cast<int>(newState);
  if (value < 1 || value > 4) value = 0;
  if (value == currentIndex) return;
  currentIndex = value;
  Setup();
}

GPUAnimationConfig* GPUAnimComplexPlayer::CurrentConfig() const {
  const auto* config = At(gpuAnimationConfig, currentIndex);
  return config ? config->get() : nullptr;
}

void GPUAnimComplexPlayer::Setup() {
  const auto* raw = At(textureRawData, currentIndex);
  GPUAnimationConfig* config = CurrentConfig();
  if (!m_MeshRenderer || !config || !raw) {
    Log::Error("GPUAnimComplexPlayer on " + gameObject()->name() + ": needs a MeshRenderer and a config with raw data for state " +
               std::to_string(currentIndex));
    return;
  }
  // The material goes in before SetupClip, which writes the keyword, texture and sizes to
  // whichever shared material it finds. A state without a material keeps the one already there.
  if (const auto* material = At(materialData, currentIndex)) m_MeshRenderer->sharedMaterial = *material;
  SetupClip(*config, *raw, s_TextureCache);
}

void GPUAnimComplexPlayer::Update() {
  GPUAnimationConfig* config = CurrentConfig();
  if (!config || !texture) return;
  Advance(*config);
}

void GPUAnimComplexPlayer::OnDestroy() {
  if (const auto* raw = At(textureRawData, currentIndex)) ReleaseTexture(*raw, s_TextureCache);
}
