/*
 * Restores the chaser's colour in its renderer's overrides each frame, writing only when the
 * colour is absent or different.
 */
#include "chasers/ChaserModelTint.h"

#include "chasers/Agent.h"
#include "framework/ColourPalette.h"
#include "platform/render/MeshRenderer.h"

void ChaserModelTint::Awake() { renderer_ = GetComponent<MeshRenderer>(); }

void ChaserModelTint::LateUpdate() {
  if (!renderer_ || !agent || !agent->objectData) return;
  const Color color = ColourPalette::Chaser(agent->objectData->AgentColor);
  const MaterialPropertyBlock& current = renderer_->propertyBlock();
  if (current.HasProperty(Agent::shaderPropertyId) && current.GetColor(Agent::shaderPropertyId) == color) return;
  // Changing a copy of the current block keeps the other overrides already in it.
  MaterialPropertyBlock block = current;
  block.SetColor(Agent::shaderPropertyId, color);
  renderer_->SetPropertyBlock(block);
}
