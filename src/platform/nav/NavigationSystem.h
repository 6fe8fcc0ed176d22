#pragma once
// The navigation mesh of the loaded scenes and the crowd that walks on it. Reached as
// Engine::Current().System<NavigationSystem>() (or through NavMesh); agents join it while they
// are enabled and move in the navigation phase of each frame.
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/nav/DetourHandles.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"

class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
 public:
  /// Agents the crowd holds when the mesh is baked; a full crowd doubles, so any number of
  /// agents fits.
  static constexpr int kInitialAgents = 512;

  /// Builds the mesh from every active NavMeshSourceTag in the loaded scenes, replacing the old
  /// one; enabled agents are placed anew where they stand. False (and no mesh) when nothing
  /// walkable came out.
  bool Bake(const NavMeshBuildSettings& settings);
  /// Removes the mesh; every agent goes off it.
  void Clear();
  bool hasMesh() const { return mesh_ != nullptr; }

  /// The mesh point nearest `position` within `maxDistance`. [Units: m]
  bool SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const;
  /// Number of connected pieces of the mesh.
  int islandCount() const { return islandCount_; }
  /// The mesh's triangles, three world-space corners each, for a debug view.
  std::vector<Vector3> Triangles() const;

  void NavigationUpdate(float dt) override;

  // Used by NavMeshAgent.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, const Vector3& target);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  Vector3 Velocity(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;

 private:
  /// Puts the agent into the crowd at the mesh point nearest `position`; false (agent off the
  /// mesh) when none lies within its reach.
  bool Place(NavMeshAgent& agent, const Vector3& position);
  /// Moves every agent into a crowd of twice the capacity, each where it stands, at its
  /// velocity and toward its destination; false (logged) when memory runs out.
  bool GrowCrowd();
  void RemoveFromCrowd(NavMeshAgent& agent);
  void RequestMove(NavMeshAgent& agent, uint64_t poly, const Vector3& target);
  void PushParameters(NavMeshAgent& agent);
  void FollowCrowd(NavMeshAgent& agent, float dt);
  void FindIslands();
  int IslandOf(uint64_t poly) const;

  NavMeshDataPtr mesh_;
  NavMeshQueryPtr query_;
  CrowdPtr crowd_;
  std::vector<int> polyIsland_;
  int islandCount_ = 0;
  // Enabled agents, in the order they joined, so updates run in a repeatable order.
  std::vector<NavMeshAgent*> agents_;
  int crowdCapacity_ = 0;
};
