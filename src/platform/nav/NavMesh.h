#pragma once
// The navigation mesh of the current engine, as the game reaches it: bake once a level is
// assembled, sample points on it, draw it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"

class NavMesh {
 public:
  /// Bakes every active NavMeshSourceTag of the loaded scenes into the mesh, replacing the old
  /// one; enabled agents are placed anew. False when nothing walkable came out.
  static bool Bake(const NavMeshBuildSettings& settings = {});
  static void Clear();
  /// The mesh point nearest `position` within `maxDistance` [Units: m].
  static bool SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit);
  /// Number of connected pieces of the mesh; points on different ones have no path between.
  static int islandCount();
  /// Three world-space corners per triangle, for a debug view.
  static std::vector<Vector3> Triangles();
};
