#pragma once
// Named shader values by property id: floats, vectors (colours are vectors), matrices and
// textures. Materials and property blocks keep their values in one. A sheet holds a handful of
// values and is read per instance and copied per frame by animated renderers, so it is a flat
// array sorted by id: a look-up touches one block of memory and a copy into a sheet of the same
// size allocates nothing.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

class Texture2D;

struct PropertyValue {
  enum class Type { Float, Vector, Matrix, Texture };
  Type type = Type::Float;
  glm::vec4 vector{0.0f};  ///< Float uses x
  Matrix4x4 matrix{1.0f};
  std::shared_ptr<Texture2D> texture;

  /// The value as `floats` numbers (1, 4 or 16) for an instance stream.
  void WriteFloats(float* out, int floats) const;
};

class PropertySheet {
 public:
  void SetFloat(int id, float v);
  void SetVector(int id, const glm::vec4& v);
  void SetMatrix(int id, const Matrix4x4& m);
  void SetTexture(int id, std::shared_ptr<Texture2D> t);

  /// The value, or nullptr when not set.
  const PropertyValue* Find(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  float GetFloat(int id, float fallback = 0.0f) const;
  glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  Matrix4x4 GetMatrix(int id) const;
  std::shared_ptr<Texture2D> GetTexture(int id) const;

  /// In id order.
  const std::vector<std::pair<int, PropertyValue>>& values() const { return values_; }
  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  /// The value of `id`, added in its place when not set.
  PropertyValue& Slot(int id);

  std::vector<std::pair<int, PropertyValue>> values_;
};
