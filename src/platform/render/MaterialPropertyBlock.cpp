/*
 * Turns property names into ids and forwards to the id overloads, which write to the block's own
 * sheet; the materials themselves are not touched.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"

void MaterialPropertyBlock::SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
void MaterialPropertyBlock::SetVector(const std::string& name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
void MaterialPropertyBlock::SetColor(const std::string& name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
void MaterialPropertyBlock::SetMatrix(const std::string& name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
void MaterialPropertyBlock::SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
  SetTexture(Shader::PropertyToID(name), std::move(t));
}

// Colours are stored as plain vectors, so this reads x, y, z, w back as the four colour channels.
Color MaterialPropertyBlock::GetColor(int id) const {
  glm::vec4 v = sheet_.GetVector(id);
  return {v.x, v.y, v.z, v.w};
}
