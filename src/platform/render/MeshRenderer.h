#pragma once
// Draws a mesh with the transform of its object.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;

  Bounds bounds() const override;
  const Mesh* PrepareMesh(const Camera&) override { return mesh.get(); }
};
