#pragma once
// How the walkable surface is voxelised into a navigation mesh: the agent it is made for and
// the grid it is sampled on.

struct NavMeshBuildSettings {
  /// Walls and edges are kept this far from the mesh. [Units: m] [Limit: > 0]
  float agentRadius = 0.5f;
  /// Clearance needed under a ceiling. [Units: m] [Limit: > 0]
  float agentHeight = 2.0f;
  /// Highest step walked up or down without a jump. [Units: m] [Limit: >= 0]
  float agentClimb = 0.4f;
  /// Steepest walkable slope. [Units: degrees] [Limit: 0..89]
  float agentSlope = 45.0f;
  /// Horizontal voxel size; smaller is finer and slower to bake. [Units: m] [Limit: > 0]
  float cellSize = 0.2f;
  /// Vertical voxel size. [Units: m] [Limit: > 0]
  float cellHeight = 0.1f;
  /// Islands smaller than this are dropped. [Units: m²] [Limit: >= 0]
  float minRegionArea = 2.0f;
};
