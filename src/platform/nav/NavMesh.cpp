/*
 * Forwards each static call to the current engine's NavigationSystem, looked up anew every time,
 * so no reference outlives a change of engine; an engine must be current when any of these is
 * called.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationSystem.h"

namespace {
NavigationSystem& System() { return Engine::Current().System<NavigationSystem>(); }
}  // namespace

bool NavMesh::Bake(const NavMeshBuildSettings& settings) { return System().Bake(settings); }
void NavMesh::Clear() { System().Clear(); }
bool NavMesh::SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) {
  return System().SamplePosition(position, maxDistance, hit);
}
int NavMesh::islandCount() { return System().islandCount(); }
std::vector<Vector3> NavMesh::Triangles() { return System().Triangles(); }
