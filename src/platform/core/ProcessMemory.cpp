#include "platform/core/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>

size_t ProcessMemory::ResidentBytes() {
  // statm's second field: resident pages. One short read, cheap enough to sample often.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}
