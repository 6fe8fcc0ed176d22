/*
 * Ties a single clip to the shared playback code: Start acquires the texture and prepares the
 * material, Update advances the clip, and OnDestroy gives the texture back.
 */
#include "gpuanim/GPUAnimationPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

GPUAnimationTextureCache GPUAnimationPlayer::s_TextureCache;

void GPUAnimationPlayer::Start() {
  m_MeshRenderer = GetComponent<MeshRenderer>();
  if (!m_MeshRenderer || !gpuAnimationConfig || !textureRawData) {
    Log::Error("GPUAnimationPlayer on " + gameObject()->name() + ": needs a MeshRenderer, a config and its raw data");
    return;
  }
  SetupClip(*gpuAnimationConfig, textureRawData, s_TextureCache);
}

void GPUAnimationPlayer::Update() {
  // After a failed Start the texture is still null, which keeps Advance away from a missing
  // renderer.
  if (!gpuAnimationConfig || !texture) return;
  Advance(*gpuAnimationConfig);
}

void GPUAnimationPlayer::OnDestroy() { ReleaseTexture(textureRawData, s_TextureCache); }
