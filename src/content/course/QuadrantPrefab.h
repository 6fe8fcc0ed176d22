#pragma once
// A course section of the kit's size (x across, z along) with its floor at the root: while the
// runner is inside, its dark cover ("Mask") gives way to a checker of bright stepping squares
// ("Steps") laid on the floor. The trigger, on the ignore-ray-cast layer, spans the section up
// to 2 m above the floor. Cover and squares are only drawn: nothing stands on them.
#include <memory>

#include "platform/core/Math.h"

class Material;
class Mesh;
class QuadrantController;
class Transform;

class QuadrantPrefab {
 public:
  /// Meshes and instanced materials shared by every section of one size: all covers draw in
  /// one call, all shown checkers in another.
  struct Kit {
    /// `coverDepth`: how far under the floor the cover lies, 0 on it [Units: m] [Limit: >= 0].
    explicit Kit(const Vector2& size, float coverDepth = 0.0f);
    Vector2 size;
    float coverDepth;
    std::shared_ptr<Mesh> cover;
    /// Every square in one mesh, coloured per vertex.
    std::shared_ptr<Mesh> steps;
    std::shared_ptr<Material> coverMaterial;
    std::shared_ptr<Material> stepsMaterial;
  };

  /// Call inside a PrefabScope or a scene build.
  static QuadrantController* Build(Transform* parent, const Kit& kit);
};
