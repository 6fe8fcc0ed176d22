/*
 * Carries the mesh's local box through the model matrix; without a mesh, a point at the object.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderMath.h"

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Bounds(transform()->position(), Vector3::zero());
  return RenderMath::TransformBounds(mesh->bounds(), ModelMatrix());
}
