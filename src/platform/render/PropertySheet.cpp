/*
 * Stores shader values in a vector sorted by id and finds them by binary search. The setters go
 * through Slot, which finds or inserts the entry, and then write the type and the one field that
 * belongs to it. The getters go through Find and read their field without checking the type.
 */
#include "platform/render/PropertySheet.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Texture2D.h"

namespace {
template <class Values>
auto LowerBound(Values& values, int id) {
  return std::lower_bound(values.begin(), values.end(), id, [](const auto& entry, int key) { return entry.first < key; });
}
}  // namespace

// Writes exactly 16 or 4 floats, and a single one for any other count. A value that is not a
// matrix yields the identity when 16 are asked for.
void PropertyValue::WriteFloats(float* out, int floats) const {
  if (floats == 16) {
    std::memcpy(out, glm::value_ptr(type == Type::Matrix ? matrix : Matrix4x4(1.0f)), sizeof(float) * 16);
  } else if (floats == 4) {
    std::memcpy(out, glm::value_ptr(vector), sizeof(float) * 4);
  } else {
    out[0] = vector.x;
  }
}

// Clears y, z and w, so reading a float as a vector gives (v, 0, 0, 0).
void PropertySheet::SetFloat(int id, float v) {
  PropertyValue& p = Slot(id);
  p.type = PropertyValue::Type::Float;
  p.vector = glm::vec4(v, 0.0f, 0.0f, 0.0f);
}

void PropertySheet::SetVector(int id, const glm::vec4& v) {
  PropertyValue& p = Slot(id);
  p.type = PropertyValue::Type::Vector;
  p.vector = v;
}

void PropertySheet::SetMatrix(int id, const Matrix4x4& m) {
  PropertyValue& p = Slot(id);
  p.type = PropertyValue::Type::Matrix;
  p.matrix = m;
}

// A null texture still creates an entry, so Has is true although GetTexture returns null.
void PropertySheet::SetTexture(int id, std::shared_ptr<Texture2D> t) {
  PropertyValue& p = Slot(id);
  p.type = PropertyValue::Type::Texture;
  p.texture = std::move(t);
}

PropertyValue& PropertySheet::Slot(int id) {
  auto it = LowerBound(values_, id);
  // Inserting at the lower bound keeps the order the search relies on. It may move other entries,
  // so pointers from Find and references from Slot do not outlive the next new id.
  if (it == values_.end() || it->first != id) it = values_.insert(it, {id, PropertyValue{}});
  return it->second;
}

const PropertyValue* PropertySheet::Find(int id) const {
  auto it = LowerBound(values_, id);
  return it == values_.end() || it->first != id ? nullptr : &it->second;
}

float PropertySheet::GetFloat(int id, float fallback) const {
  const PropertyValue* p = Find(id);
  return p ? p->vector.x : fallback;
}

glm::vec4 PropertySheet::GetVector(int id, const glm::vec4& fallback) const {
  const PropertyValue* p = Find(id);
  return p ? p->vector : fallback;
}

Matrix4x4 PropertySheet::GetMatrix(int id) const {
  const PropertyValue* p = Find(id);
  return p ? p->matrix : Matrix4x4(1.0f);
}

std::shared_ptr<Texture2D> PropertySheet::GetTexture(int id) const {
  const PropertyValue* p = Find(id);
  return p ? p->texture : nullptr;
}
