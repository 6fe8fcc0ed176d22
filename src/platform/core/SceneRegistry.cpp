/*
 * Holds the one builder map, created on first use so that it is ready whenever a caller registers.
 */
#include "platform/core/SceneRegistry.h"

std::map<int, SceneRegistry::Entry>& SceneRegistry::Entries() {
  static std::map<int, Entry> entries;
  return entries;
}
