#pragma once
// The tuning of a chaser: a shared, read-only data asset that layouts reference by name.
#include <string>

#include "platform/core/Math.h"
#include "shared/AgentHardnessLevel.h"

class AgentObjectData {
 public:
  /// The asset's name: its file name under agents/ without ".json".
  std::string name;

  /// Radius of the sphere searched for a landing platform [Units: m].
  int AgentRadius = 0;
  /// Farthest distance to the runner at which the chaser still jumps a gap [Units: m].
  int AgentFollowRadius = 0;
  /// Speed of the navigation agent [Units: m/s].
  int AgentMovementSpeed = 0;
  /// Kept in the asset; nothing reads it [Units: m].
  float AgentActivationDistance = 15.0f;
  /// Tint of the chaser's renderer ("_Color").
  Color AgentColor = Color::red();
  AgentHardnessLevel agentHardness = AgentHardnessLevel::VeryEasy;
};
