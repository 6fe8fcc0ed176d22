/*
 * Registers renderers with the render system and gives each its own material on request.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

std::shared_ptr<Material> Renderer::material() {
  // Assigning another sharedMaterial later makes the two differ, so the next call copies that one.
  if (!ownMaterial_ || ownMaterial_ != sharedMaterial) {
    if (!sharedMaterial) return nullptr;
    ownMaterial_ = std::make_shared<Material>(*sharedMaterial);
    sharedMaterial = ownMaterial_;
  }
  return ownMaterial_;
}

Matrix4x4 Renderer::ModelMatrix() const { return transform()->localToWorldMatrix(); }

void Renderer::OnEnable() { Engine::Current().System<RenderSystem>().Add(this); }
void Renderer::OnDisable() { Engine::Current().System<RenderSystem>().Remove(this); }
