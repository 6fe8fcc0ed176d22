/*
 * Copies its own renderer's overrides to the other parts on enabling, and keeps its transform on
 * the bone.
 */
#include "chasers/RagdollSkin.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

void RagdollSkin::OnEnable() {
  if (const auto* own = GetComponent<Renderer>()) {
    for (Renderer* part : parts) part->SetPropertyBlock(own->propertyBlock());
  }
  // Placed at once, without waiting for LateUpdate.
  Follow();
}

void RagdollSkin::LateUpdate() { Follow(); }

void RagdollSkin::Follow() {
  if (!bone) return;
  transform()->SetPositionAndRotation(bone->TransformPoint(center), bone->rotation());
}
