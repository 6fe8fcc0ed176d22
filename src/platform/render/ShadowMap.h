#pragma once
// The directional light's depth map: fitted each frame around the slice of the main camera's
// view that shadows reach, snapped to whole texels so edges do not crawl as the camera moves.
#include "platform/core/Math.h"

class Camera;
class Light;

class ShadowMap {
 public:
  /// [Units: px] square
  static constexpr int kSize = 2048;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Fits the light's view and projection around what `camera` sees up to the shadow distance,
  /// from where the camera is drawn (`cameraWorld`, its place and turn).
  void Fit(const Light& light, const Camera& camera, const Matrix4x4& cameraWorld);
  const Matrix4x4& viewProj() const { return viewProj_; }
  /// World to texture space ([0, 1] on every axis).
  Matrix4x4 textureMatrix() const;
  float texelSize() const { return 1.0f / static_cast<float>(kSize); }

  /// Binds the depth target and viewport for the depth pass.
  void BeginPass() const;
  unsigned texture() const { return texture_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  Matrix4x4 viewProj_{1.0f};
};
