#pragma once
// A line through points in world space, drawn as a flat ribbon that faces the camera.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  /// [Units: m]
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Points in world space (or local to the object when false).
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const { return positions_.at(static_cast<size_t>(index)); }
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(const Color& c) { startColor = endColor = c; }

  Bounds bounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;
  Matrix4x4 ModelMatrix() const override;

 private:
  std::vector<Vector3> positions_;
  Mesh ribbon_;
};
