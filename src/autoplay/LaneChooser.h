#pragma once
// Where in the lane the bot wants the runner: the point across the course that keeps clear of
// the hazards and chasers just ahead, scored over a few candidate points. Each candidate is
// judged along the path the runner really takes to it (the body glides over, it does not jump
// there). Pure, so it can be tried on small made-up scenes.
#include <vector>

struct LaneHazard {
  /// Across and along the course [Units: m, world].
  float x = 0.0f;
  float z = 0.0f;
  /// How far across it reaches from x [Units: m] [Limit: > 0].
  float reach = 1.0f;
  /// How bad a hit is [Limit: >= 0].
  float weight = 1.0f;
};

/// A trap that sweeps arms round a post: where the arms will be is known from their turn.
struct LaneSweep {
  /// The post [Units: m, world].
  float x = 0.0f;
  float z = 0.0f;
  /// Turn of the arms about y now, and its rate [Units: degrees, degrees/s].
  float yaw = 0.0f;
  float speed = 0.0f;
  /// Length of an arm from the post [Units: m].
  float radius = 2.8f;
  /// Arms spread evenly round the post [Limit: >= 1].
  int arms = 2;
};

class LaneChooser {
 public:
  /// How much a prize ahead draws the runner: more than staying put, less than any hazard.
  static constexpr float kPrizePull = 0.5f;
  /// Lane limits of the runner [Units: m, world x].
  float minX = -2.0f;
  float maxX = 2.0f;
  /// Hazards this far ahead count; those behind are passed [Units: m].
  float lookAhead = 10.0f;
  float lookBehind = 1.0f;
  /// Chasers this far ahead or behind count [Units: m].
  float chaserAhead = 16.0f;
  float chaserBehind = 10.0f;
  /// The runner's forward speed [Units: m/s].
  float runSpeed = 9.5f;
  /// How long the body takes to close about two thirds of the way to where the finger points
  /// [Units: s] [Limit: > 0].
  float glideTime = 0.2f;

  /// The best x for a runner at (`x`, `z`). `prizes` (keys) draw the runner by their weight,
  /// which is kept below any hazard's so that a prize is only taken where it is safe.
  float Choose(float x, float z, const std::vector<LaneSweep>& sweeps, const std::vector<LaneHazard>& hazards,
               const std::vector<LaneHazard>& chasers, const std::vector<LaneHazard>& prizes = {}) const;
  /// Least room between the arms or post of `s` and a runner at (`x`, `z`) heading for
  /// `towards`; below 0 they meet [Units: m].
  float Clearance(const LaneSweep& s, float x, float towards, float z) const;
  bool Meets(const LaneSweep& s, float x, float towards, float z) const;
  /// Where across the course the runner is `t` seconds after heading from `x` for `towards`.
  float PathX(float x, float towards, float t) const;

 private:
  float Cost(float candidate, float x, float z, const std::vector<LaneSweep>& sweeps, const std::vector<LaneHazard>& hazards,
             const std::vector<LaneHazard>& chasers, const std::vector<LaneHazard>& prizes) const;
};
