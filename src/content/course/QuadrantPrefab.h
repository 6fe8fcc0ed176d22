#pragma once
// A course section of `size` (x across, z along) with its floor at the root: while the runner
// is inside, its dark cover ("Mask") gives way to a checker of bright stepping squares
// ("Steps"). The trigger spans the section up to 2 m above the floor.
class QuadrantController;
class PartBuilder;
class Transform;
struct Vector2;

class QuadrantPrefab {
 public:
  /// Call inside a PrefabScope or a scene build.
  static QuadrantController* Build(Transform* parent, PartBuilder& parts, const Vector2& size);
};
