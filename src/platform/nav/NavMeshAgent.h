#pragma once
// Walks its object over the baked navigation mesh, steered with the other agents as one crowd.
// Each frame, after Update and the routines, the agent's position follows its path and its
// facing turns toward its velocity. While disabled (or its object inactive) it is out of the
// crowd and leaves the transform alone; enabling it again places it on the mesh where it
// stands, or leaves it off the mesh when there is none within reach.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class NavigationSystem;

class NavMeshAgent final : public Behaviour {
 public:
  /// Top speed. [Units: m/s] [Limit: >= 0]
  float speed = 3.5f;
  /// [Units: m/s²] [Limit: >= 0]
  float acceleration = 8.0f;
  /// How fast the facing turns toward the walking direction. [Units: degrees/s] [Limit: >= 0]
  float angularSpeed = 120.0f;
  /// The agent comes to rest this far before its destination, along the path; 0 walks up to it.
  /// [Units: m] [Limit: >= 0]
  float stoppingDistance = 0.0f;
  /// [Units: m] [Limit: > 0]
  float radius = 0.5f;
  /// [Units: m] [Limit: > 0]
  float height = 2.0f;
  /// The transform stands this far above the mesh point the agent is on. [Units: m]
  float baseOffset = 0.0f;

  /// Starts walking toward the mesh point nearest `target`; when that point cannot be reached,
  /// the agent walks as near to it as its part of the mesh allows. False, and nothing changes,
  /// when the agent is off the mesh or no mesh lies near `target`.
  bool SetDestination(const Vector3& target);
  /// The mesh point the agent is walking to, or its own position when it has no destination.
  Vector3 destination() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  /// Moves the agent and its transform to the mesh point nearest `position`, keeping its
  /// destination. False, and nothing moves, when no mesh lies within reach.
  bool Warp(const Vector3& position);
  /// [Units: m/s, world] Zero off the mesh.
  Vector3 velocity() const;
  /// Path length left to where the path ends (the destination, or the nearest point reachable)
  /// [Units: m]; infinity while the path is being planned or runs past the corners steered to;
  /// 0 without a destination.
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  Vector3 destination_;
  // The polygon of the last planned request: a new destination on it only moves the goal.
  uint64_t requestedPoly_ = 0;
  // Where the agent last put its transform; a different position means someone moved it.
  Vector3 placedAt_;
};
