#pragma once
// The activation zones of the level's chasers: one trigger across the course per chaser slot,
// moved on the level's first frame some way past its chaser, on the course even when the
// chaser waits on a roof. A waiting chaser is harmless, so
// the runner slips past the crowd and wakes it behind itself: the chase comes from behind, and
// only chasers faster than the runner (or a runner knocked back) close in. Zones of unused
// slots stay off.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Agent;

class ChaserWakeZones : public Behaviour {
 public:
  /// Trigger size across, up and along the course [Units: m].
  static constexpr float kWidth = 10.0f;
  static constexpr float kHeight = 4.0f;
  static constexpr float kDepth = 1.0f;
  /// How far past its chaser a zone stands [Units: m].
  static constexpr float kPastChaser = 10.0f;

  /// Zone i wakes chaser i.
  std::vector<Agent*> agents;
  std::vector<GameObject*> zones;
  /// Height of the course's top face, where the zones stand [Units: m].
  float courseHeight = 0.0f;

  /// Builds one inactive zone per chaser under `parent`, wired to wake it.
  static ChaserWakeZones* Build(Transform* parent, const std::vector<Agent*>& agents, float courseHeight);

  void Start() override;
};
