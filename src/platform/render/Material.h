#pragma once
// A shader with its values and keywords, shared by every renderer that uses it: a change shows
// on all of them at once. Values by name or by Shader::PropertyToID id; "_Color" (default
// white) and "_MainTex" (default white) are the lit shader's main inputs.
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PropertySheet.h"
#include "platform/render/Shader.h"

class Texture2D;

class Material {
 public:
  /// Render queues: opaque geometry draws first, transparent after, back to front.
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;

  explicit Material(std::shared_ptr<Shader> shader);
  /// A copy of another material's shader, values, keywords and flags.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  void SetFloat(int id, float v) {
    Touch();
    sheet_.SetFloat(id, v);
  }
  void SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetVector(int id, const glm::vec4& v) {
    Touch();
    sheet_.SetVector(id, v);
  }
  void SetVector(const std::string& name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetColor(int id, const Color& c) { SetVector(id, c.ToVec4()); }
  void SetColor(const std::string& name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
  void SetMatrix(int id, const Matrix4x4& m) {
    Touch();
    sheet_.SetMatrix(id, m);
  }
  void SetMatrix(const std::string& name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetTexture(int id, std::shared_ptr<Texture2D> t) {
    Touch();
    sheet_.SetTexture(id, std::move(t));
  }
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }

  float GetFloat(int id) const { return sheet_.GetFloat(id); }
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  glm::vec4 GetVector(int id) const { return sheet_.GetVector(id); }
  glm::vec4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(int id) const { return sheet_.GetMatrix(id); }
  std::shared_ptr<Texture2D> GetTexture(int id) const { return sheet_.GetTexture(id); }
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return sheet_.Has(id); }
  bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

  /// The main colour ("_Color").
  Color color() const { return GetColor(ColorId()); }
  void SetColor(const Color& c) { SetColor(ColorId(), c); }
  /// The main texture ("_MainTex").
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(MainTexId(), std::move(t)); }

  /// Keywords become #defines of the shader variant drawn.
  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  /// Renderers sharing this material and one mesh are drawn in one instanced call, and so are
  /// those of materials it batches with.
  bool enableInstancing = false;
  /// Materials draw in queue order; at kQueueTransparent or above they blend and sort back to
  /// front.
  int renderQueue = kQueueGeometry;
  bool transparent() const { return renderQueue >= kQueueTransparent; }
  /// Switches between the geometry and the transparent queue.
  void SetTransparent(bool on) { renderQueue = on ? kQueueTransparent : kQueueGeometry; }
  /// Back faces are culled unless this is on (particles, lines).
  bool doubleSided = false;

  const PropertySheet& sheet() const { return sheet_; }
  /// Changes whenever a value or keyword changes.
  uint64_t version() const { return version_; }

  /// True when renderers of this material and of `other` can share one instanced call: both
  /// instance, and they differ at most in the shader's per-instance properties (a colour per
  /// flat-coloured material), which stream per instance anyway.
  bool BatchesWith(const Material& other) const;
  /// Equal for materials that batch with each other (and, rarely, for some that do not), so
  /// sorting by it brings them together.
  size_t batchHash() const;

  static int ColorId();
  static int MainTexId();

 private:
  void Touch() { ++version_; }
  std::shared_ptr<Shader> shader_;
  PropertySheet sheet_;
  std::set<std::string> keywords_;
  uint64_t version_ = 1;
  mutable uint64_t hashedVersion_ = 0;
  mutable size_t batchHash_ = 0;
};
