#pragma once
// The finish gate: a checkered arch over the course with a checkered line on the floor at the
// root. The root carries the FinishLineController, a trigger across the course (6 m wide, 3 m
// high, 1 m deep) and the two posts as solid boxes beside it. Its finish object
// ("Celebration", hidden) fires confetti from both posts and raises a gold medal over the arch.
class FinishLineController;
class PartBuilder;
class Transform;

class FinishLinePrefab {
 public:
  /// Call inside a PrefabScope or a scene build.
  static FinishLineController* Build(Transform* parent, PartBuilder& parts);
};
