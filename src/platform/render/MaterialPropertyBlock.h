#pragma once
// Per-renderer overrides of material values. A renderer copies the block it is given, so one
// block can be filled and applied to many renderers; in the instanced path the overrides of
// instanced properties become per-instance values.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PropertySheet.h"

class Texture2D;

class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float v) { sheet_.SetFloat(id, v); }
  void SetFloat(const std::string& name, float v);
  void SetVector(int id, const glm::vec4& v) { sheet_.SetVector(id, v); }
  void SetVector(const std::string& name, const glm::vec4& v);
  void SetColor(int id, const Color& c) { sheet_.SetVector(id, c.ToVec4()); }
  void SetColor(const std::string& name, const Color& c);
  void SetMatrix(int id, const Matrix4x4& m) { sheet_.SetMatrix(id, m); }
  void SetMatrix(const std::string& name, const Matrix4x4& m);
  void SetTexture(int id, std::shared_ptr<Texture2D> t) { sheet_.SetTexture(id, std::move(t)); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t);

  float GetFloat(int id) const { return sheet_.GetFloat(id); }
  glm::vec4 GetVector(int id) const { return sheet_.GetVector(id); }
  Color GetColor(int id) const;
  Matrix4x4 GetMatrix(int id) const { return sheet_.GetMatrix(id); }
  bool HasProperty(int id) const { return sheet_.Has(id); }

  bool isEmpty() const { return sheet_.empty(); }
  void Clear() { sheet_.Clear(); }
  const PropertySheet& sheet() const { return sheet_; }

 private:
  PropertySheet sheet_;
};
