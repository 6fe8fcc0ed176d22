/*
 * Keeps a shader's values and keywords and decides which materials may share an instanced draw.
 * Changes to shader, values or keywords raise version_, which makes batchHash recompute on its
 * next call. Sorting by that hash brings candidates together, and BatchesWith then gives the exact
 * answer, so the two must skip the same per-instance properties.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <functional>

#include "platform/render/Texture2D.h"

namespace {
bool PerInstance(const Shader& shader, int id) {
  const auto& instanced = shader.instancedProperties();
  return std::any_of(instanced.begin(), instanced.end(), [id](const Shader::InstancedProperty& p) { return p.id == id; });
}

// The result depends on the order of the calls, so equal contents must be fed in the same order.
void Mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

// Textures compare by pointer: two textures with equal pixels still count as different.
bool SameValue(const PropertyValue& a, const PropertyValue& b) {
  return a.type == b.type && a.vector == b.vector && a.matrix == b.matrix && a.texture == b.texture;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  sheet_.SetVector(ColorId(), Color::white().ToVec4());
}

// The version and cached hash are left at their defaults, so the copy computes its own hash.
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
  // Enabling a keyword twice changes nothing, so the version and the cached hash stay valid.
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

bool Material::BatchesWith(const Material& other) const {
  if (this == &other) return enableInstancing;
  if (!enableInstancing || !other.enableInstancing || shader_ != other.shader_ || !shader_) return false;
  if (renderQueue != other.renderQueue || doubleSided != other.doubleSided || keywords_ != other.keywords_) return false;
  // The uniform values, skipping what streams per instance, in id order on both sides.
  const auto& a = sheet_.values();
  const auto& b = other.sheet_.values();
  auto ia = a.begin(), ib = b.begin();
  for (;;) {
    while (ia != a.end() && PerInstance(*shader_, ia->first)) ++ia;
    while (ib != b.end() && PerInstance(*shader_, ib->first)) ++ib;
    // Both sides must run out together; a value set on one side only prevents batching.
    if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
    if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
    ++ia;
    ++ib;
  }
}

// Queue, culling and the instancing flag are public fields that do not raise the version, so they
// stay out of the hash and only BatchesWith checks them. hashedVersion_ starts at 0 and version_
// at 1, which forces the first computation.
size_t Material::batchHash() const {
  if (hashedVersion_ == version_) return batchHash_;
  size_t seed = shader_ ? std::hash<uint64_t>{}(shader_->serial()) : 0;
  for (const std::string& k : keywords_) Mix(seed, std::hash<std::string>{}(k));
  for (const auto& [id, value] : sheet_.values()) {
    // A red and a blue material hash alike when "_Color" is per instance and the rest is equal.
    if (shader_ && PerInstance(*shader_, id)) continue;
    Mix(seed, std::hash<int>{}(id));
    for (int i = 0; i < 4; ++i) Mix(seed, std::hash<float>{}(value.vector[i]));
    Mix(seed, std::hash<const void*>{}(value.texture.get()));
  }
  batchHash_ = seed;
  hashedVersion_ = version_;
  return seed;
}
