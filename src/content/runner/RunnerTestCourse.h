#pragma once
// A plain stretch of course to see and try the runner on before the level scene exists: a long
// platform with its top at y 1.5, side markers to show the speed, a sun, the runner with its
// camera rig, and the car parked at the far end.
#include "content/runner/RunnerPrefab.h"

class RunnerTestCourse {
 public:
  /// Length of the platform [Units: m].
  static constexpr float kLength = 400.0f;

  /// Builds the course under `parent` (nullptr: the scene root); call it inside a PrefabScope
  /// or a scene build.
  static RunnerPrefab Build(Transform* parent);
};
