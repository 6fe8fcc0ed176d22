/*
 * Frees each Detour object through the library's own function, because plain delete would bypass
 * the allocator that made it.
 */
#include "platform/nav/DetourHandles.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
