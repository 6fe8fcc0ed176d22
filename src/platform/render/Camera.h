#pragma once
// A view of the world into a part of the screen. Cameras draw in depth order (lowest first);
// the one tagged "MainCamera" is Camera::main(). Screen positions are pixels with the origin
// at the bottom left; the z of a screen point is its distance in front of the camera [Units: m].
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/render/RenderPose.h"

enum class CameraClearFlags {
  Skybox,      ///< the sky colours of RenderSettings, and depth
  SolidColor,  ///< backgroundColor, and depth
  Depth,       ///< depth only: draws over the cameras before it
  Nothing,
};

/// A rectangle in normalised viewport units [Range: 0..1], origin bottom left.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Behaviour {
 public:
  /// The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();

  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  /// Vertical field of view [Units: degrees] [Range: 1..179].
  float fieldOfView = 60.0f;
  /// [Units: m] [Limit: > 0]
  float nearClipPlane = 0.3f;
  /// [Units: m] [Limit: > nearClipPlane]
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the view's height when orthographic [Units: m].
  float orthographicSize = 5.0f;
  ViewportRect rect;
  /// Bit i draws layer i.
  uint32_t cullingMask = 0xFFFFFFFFu;
  /// A shift of the view along the camera's own axes on top of its transform, for effects such
  /// as a shake. The transform never moves, so code that follows or eases it never builds the
  /// shift up [Units: m].
  Vector3 viewOffset;

  /// The camera's area of the screen [Units: px].
  int pixelX() const;
  int pixelY() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World to view space (left-handed: the camera looks along +z).
  Matrix4x4 worldToCameraMatrix() const;
  /// Where the camera is drawn from this frame: its place and turn between the last two steps
  /// (RenderPose::alpha), as a matrix without scale.
  Matrix4x4 RenderWorldMatrix(uint64_t step) const;
  /// World to view space as drawn this frame.
  Matrix4x4 RenderWorldToCameraMatrix(uint64_t step) const;
  /// Keeps the camera's place and turn at the end of simulation step `step`.
  void CapturePose(uint64_t step);
  /// View to GL clip space (depth -1 at the near plane, +1 at the far one).
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Matrix4x4 PlaceMatrix() const;
  RenderPose pose_;
};
