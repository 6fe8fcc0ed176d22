#pragma once
// The six chaser kinds; the value indexes a chaser's models and ragdolls.
#include <cstdint>

enum class AgentHardnessLevel : int32_t {
  VeryEasy = 0,
  Easy = 1,
  Medium = 2,
  Hard = 3,
  Insane = 4,
  /// Tests ground with four rays, falls where it is missing, never jumps or climbs down.
  Giant = 5,
};
