#pragma once
// Voxelises world-space triangles (Recast) into one single-tile Detour navigation mesh.
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/DetourHandles.h"
#include "platform/nav/NavMeshBuildSettings.h"

class NavMeshSourceTag;

class NavMeshBuilder {
 public:
  void Add(const NavMeshSourceTag& source);
  bool empty() const { return indices_.empty(); }

  /// The mesh, or null when nothing walkable came out (the reason is logged). Every polygon
  /// carries flag 1 so the default query filter accepts it.
  NavMeshDataPtr Build(const NavMeshBuildSettings& settings) const;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
};
