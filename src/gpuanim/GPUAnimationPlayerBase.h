#pragma once
// What both baked-animation players share: the clip clock, the frame index sent to the
// renderer through per-renderer overrides (so renderers can share one material and texture and
// still be batched), and root motion. A player sends only when the shown frame changes.
#include <memory>

#include "gpuanim/GPUAnimationConfig.h"
#include "gpuanim/GPUAnimationTextureCache.h"
#include "platform/core/Behaviour.h"
#include "platform/render/MaterialPropertyBlock.h"

class MeshRenderer;
class Texture2D;

class GPUAnimationPlayerBase : public Behaviour {
 public:
  /// The acquired bone-matrix texture; null before setup and after release.
  std::shared_ptr<Texture2D> texture;
  /// GPU instancing on the shared material.
  bool enableInstancing = false;

  /// Clip clock [Units: s].
  float timer() const { return m_Timer; }
  /// Random phase offset of this player [Units: s].
  float timeDiff() const { return m_TimeDiff; }
  /// Frame last sent; -1 before the first.
  int lastPlayingFrameIndex() const { return m_LastPlayingFrameIndex; }

 protected:
  /// Acquires the texture and sets the shared material up for the clip; resets the root motion
  /// and draws a new phase offset. The clock goes on.
  void SetupClip(GPUAnimationConfig& config, const std::shared_ptr<RawDataAsset>& raw, GPUAnimationTextureCache& cache);
  /// One frame of playback: send the frame, advance the clock.
  void Advance(GPUAnimationConfig& config);
  /// Gives the texture back to the cache it came from.
  void ReleaseTexture(const std::shared_ptr<RawDataAsset>& raw, GPUAnimationTextureCache& cache);

  MeshRenderer* m_MeshRenderer = nullptr;

 private:
  void SendFrame(GPUAnimationConfig& config);

  // Property ids; -1 until the first setup.
  int m_TextureMatrixId = -1;
  int m_TextureSizeId = -1;
  int m_FrameIndexId = -1;
  int m_RootMotionId = -1;
  MaterialPropertyBlock m_PropertyBlock;
  float m_Timer = 0.0f;
  float m_TimeDiff = 0.0f;
  int m_LastPlayingFrameIndex = -1;
  int m_RootMotionFrameIndex = -1;
};
