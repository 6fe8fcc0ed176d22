/*
 * Drives baked clips by sending a frame number to the renderer and moving the object by the clip's
 * root motion. SetupClip must run first, as it fetches the property ids, the texture and the phase
 * offset. Advance then calls SendFrame and moves the clock, and ReleaseTexture ends the cycle.
 */
#include "gpuanim/GPUAnimationPlayerBase.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

void GPUAnimationPlayerBase::SetupClip(GPUAnimationConfig& config, const std::shared_ptr<RawDataAsset>& raw,
                                       GPUAnimationTextureCache& cache) {
  if (m_TextureMatrixId == -1) {
    m_TextureMatrixId = Shader::PropertyToID("_GPUAnimation_TextureMatrix");
    m_TextureSizeId = Shader::PropertyToID("_GPUAnimation_TextureSize_NumPixelsPerFrame");
    m_FrameIndexId = Shader::PropertyToID("_GPUAnimation_FrameIndex");
    m_RootMotionId = Shader::PropertyToID("_GPUAnimation_RootMotion");
    m_PropertyBlock.Clear();
  }
  texture = cache.Acquire(raw, config);
  // This material is shared, so the keyword, instancing flag, texture and sizes set here apply to
  // every renderer that uses it.
  const std::shared_ptr<Material>& material = m_MeshRenderer->sharedMaterial;
  if (material) {
    if (config.rootMotionEnabled) {
      material->EnableKeyword("ROOTON");
    } else {
      material->DisableKeyword("ROOTON");
    }
    material->enableInstancing = enableInstancing;
  }
  m_RootMotionFrameIndex = -1;
  m_TimeDiff = Random::Range(0.0f, config.length);
  if (material) {
    material->SetTexture(m_TextureMatrixId, texture);
    material->SetVector(m_TextureSizeId, glm::vec4(static_cast<float>(config.textureWidth),
                                                   static_cast<float>(config.textureHeight),
                                                   static_cast<float>(config.PixelsPerFrame()), 0.0f));
  }
}

void GPUAnimationPlayerBase::Advance(GPUAnimationConfig& config) {
  if (config.isLoop) {
    // Sending before the clock moves means a new player starts at clock zero, not one deltaTime
    // in.
    SendFrame(config);
    m_Timer += Time::deltaTime;
    return;
  }
  if (m_Timer >= config.length) {
    m_Timer = config.length;
    SendFrame(config);
    return;
  }
  SendFrame(config);
  m_Timer += Time::deltaTime;
  if (m_Timer > config.length) m_Timer = config.length;
}

void GPUAnimationPlayerBase::SendFrame(GPUAnimationConfig& config) {
  const int f = config.FrameIndex(m_Timer, m_TimeDiff);
  // Several calls can fall within one baked frame. Leaving here also keeps that frame's root step
  // from being applied again.
  if (f == m_LastPlayingFrameIndex) return;
  // A config whose frames do not match its length is bad data: show nothing new.
  if (f < 0 || f >= static_cast<int>(config.frames.size())) return;
  m_LastPlayingFrameIndex = f;
  GPUAnimationFrame& record = config.frames[static_cast<size_t>(f)];
  m_PropertyBlock.SetFloat(m_FrameIndexId, static_cast<float>(f));
  // The record lives in the config, so players sharing that config also share the inverse once it
  // is computed.
  if (config.rootMotionEnabled) m_PropertyBlock.SetMatrix(m_RootMotionId, record.RootMotionInv(config.rootBoneIndex));
  m_MeshRenderer->SetPropertyBlock(m_PropertyBlock);
  if (config.rootMotionEnabled && f != m_RootMotionFrameIndex) {
    m_RootMotionFrameIndex = f;
    Transform* t = transform();
    // The forward direction is read before the rotation step below changes it. With an identity
    // rotation and a length of 0.05, the object moves 0.05 straight ahead.
    const Vector3 step = record.rootMotionDeltaPositionQ * t->forward();
    t->SetPosition(glm::vec3(t->position()) + glm::vec3(step) * record.rootMotionDeltaPositionL);
    t->SetRotation(t->rotation() * record.rootMotionDeltaRotation);
  }
}

void GPUAnimationPlayerBase::ReleaseTexture(const std::shared_ptr<RawDataAsset>& raw, GPUAnimationTextureCache& cache) {
  // Only a player that acquired gives back, so one never set up cannot take another's count.
  if (!texture) return;
  cache.Release(raw);
  // Clearing the pointer makes a second call do nothing, so one acquisition is not returned twice.
  texture.reset();
}
