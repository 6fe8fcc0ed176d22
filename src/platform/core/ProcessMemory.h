#pragma once
// How much memory this process holds, for the run report's memory figures.
#include <cstddef>

class ProcessMemory {
 public:
  /// The process's resident set now [Units: bytes]; 0 where the system does not tell.
  static size_t ResidentBytes();
};
