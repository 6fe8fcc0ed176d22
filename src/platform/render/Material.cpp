#include "platform/render/Material.h"

#include "platform/render/Texture2D.h"

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  sheet_.SetVector(ColorId(), Color::white().ToVec4());
}

Material::Material(const Material& other)
    : name(other.name), enableInstancing(other.enableInstancing), renderQueue(other.renderQueue),
      doubleSided(other.doubleSided), shader_(other.shader_), sheet_(other.sheet_), keywords_(other.keywords_) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  Touch();
}

Color Material::GetColor(int id) const {
  glm::vec4 v = sheet_.GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

void Material::EnableKeyword(const std::string& keyword) {
  if (keywords_.insert(keyword).second) Touch();
}

void Material::DisableKeyword(const std::string& keyword) {
  if (keywords_.erase(keyword) > 0) Touch();
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
