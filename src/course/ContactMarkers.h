#pragma once
// How course objects recognise each other: by tag or by object name, never by type.

struct ContactMarkers {
  /// Tag of the runner's collider; also the object name of its trigger collider.
  static constexpr const char* kPlayer = "Player";
  /// Tag of a chaser's own collider.
  static constexpr const char* kAgent = "Agent";
  /// Tag of the runner's bomb.
  static constexpr const char* kBomb = "Bomb";
};
