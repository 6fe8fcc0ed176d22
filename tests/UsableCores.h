#pragma once
// The cores this process may run on. std::thread::hardware_concurrency() counts every core of
// the machine, also those a taskset or a container's CPU limit keeps it off: a test that ran
// that many games at once on two allowed cores of fifteen slowed itself and every test beside
// it about fifteen times.
#include <sched.h>

#include <algorithm>
#include <thread>

inline unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}
