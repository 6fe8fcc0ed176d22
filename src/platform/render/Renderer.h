#pragma once
// What every drawn component shares: a shared material, shadow flags, per-renderer overrides
// and world bounds. Renderers join the render system while enabled on an active object.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderPose.h"

class Camera;
class Mesh;

enum class ShadowCastingMode { Off, On };

class Renderer : public Behaviour {
 public:
  std::shared_ptr<Material> sharedMaterial;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  /// A material of this renderer alone: a copy of the shared one, made on first use.
  std::shared_ptr<Material> material();

  /// Copies the block's values; an empty block clears the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  /// Copies the current overrides into `block`.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  /// World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  /// The geometry to draw for a camera this frame (billboards and ribbons build it here); null
  /// when there is nothing to draw.
  virtual const Mesh* PrepareMesh(const Camera& camera) = 0;
  /// The model matrix of the drawn geometry.
  virtual Matrix4x4 ModelMatrix() const;
  /// The model matrix to draw this frame: between the last two steps' (RenderPose::alpha).
  Matrix4x4 RenderMatrix(uint64_t step) const { return pose_.At(RenderPose::alpha, step, ModelMatrix()); }
  /// Keeps the model matrix at the end of simulation step `step`.
  void CapturePose(uint64_t step) { pose_.Capture(ModelMatrix(), step); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPropertyBlock block_;
  std::shared_ptr<Material> ownMaterial_;
  RenderPose pose_;
};
