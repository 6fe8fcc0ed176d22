#pragma once
// The answer of a query on the navigation mesh.
#include "platform/core/Math.h"

struct NavMeshHit {
  /// Nearest point on the mesh. [Units: m, world]
  Vector3 position;
  /// From the query point to `position`. [Units: m]
  float distance = 0.0f;
  bool hit = false;
  /// Connected piece of the mesh the point lies on: points of different islands have no path
  /// between them. [Limit: 0..NavMesh::islandCount() - 1, or -1 without a hit]
  int island = -1;
};
