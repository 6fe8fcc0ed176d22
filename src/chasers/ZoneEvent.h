#pragma once
// The runner-contact rules the chaser zones share, and their editor-set event lists.
#include <functional>
#include <vector>

class Collider;

/// Callbacks wired by the level scene; an empty list does nothing.
using ZoneEventList = std::vector<std::function<void()>>;

class ZoneEvent {
 public:
  static void Invoke(const ZoneEventList& list);
  /// The runner's body (an object named "Player") while the level is neither won nor lost.
  static bool IsRunnerDuringRun(const Collider& other);
};
