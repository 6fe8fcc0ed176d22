#pragma once
// A chaser's animation request; also the index of a multi-state player's per-state arrays.
#include <cstdint>

enum class AgentStates : int32_t {
  Falling = 0,
  Jump = 1,
  Crawl = 2,
  Run = 3,
  Idle = 4,
};
