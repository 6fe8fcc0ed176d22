#pragma once
// Owning handles for Detour objects, so headers can hold them without Detour's headers.
#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

struct DetourDeleter {
  void operator()(dtNavMesh* mesh) const;
  void operator()(dtNavMeshQuery* query) const;
  void operator()(dtCrowd* crowd) const;
};

using NavMeshDataPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;
