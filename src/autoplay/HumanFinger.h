#pragma once
// The hand of the human-like player: where the eyes want the runner goes to the finger late, by
// a reaction time, and then not exactly. Each new aim lands off by a little, now and then later
// still (a late dodge), and now and then past the mark before it settles (overcorrection); the
// finger crosses the screen no faster than a finger does. The noise comes from the game's seeded
// randomness, so a seed plays the same run every time.
#include <deque>

class HumanFinger {
 public:
  /// What the eyes saw reaches the finger this much later [Units: s] [Limit: >= 0].
  float reactionTime = 0.25f;
  /// The eyes take the screen in once every this long, not every frame [Units: s].
  float glance = 0.2f;
  /// How fast the finger drags the runner's aim across the lane [Units: m/s] [Limit: > 0].
  float fingerSpeed = 5.0f;
  /// Spread of an aim about where it was meant [Units: m].
  float aimSpread = 0.45f;
  /// Share of aims that come late, and how much later at most [Units: s].
  float lateShare = 0.3f;
  float lateMost = 0.4f;
  /// Share of aims that overshoot, by how much of the move, and for how long [Units: s].
  float overshootShare = 0.3f;
  float overshoot = 0.4f;
  float overshootTime = 0.25f;
  /// Lane limits of the aim [Units: m, world x].
  float minX = -2.0f;
  float maxX = 2.0f;

  /// A new run: the finger rests over the runner at `x`.
  void Reset(float x);
  /// One frame at game time `now`, `dt` after the last: `wanted` is where the eyes want the
  /// runner now. Returns where the finger aims it.
  float Follow(double now, float wanted, float dt);

 private:
  struct Sight {
    double at = 0.0;
    float wanted = 0.0f;
  };
  /// A new aim from what the eyes saw: noise, lateness of the next one and a chance to overshoot.
  void Decide(double now, float seen);

  std::deque<Sight> seen_;
  double glancedAt_ = -1.0;
  float aim_ = 0.0f;
  float meant_ = 0.0f;
  float finger_ = 0.0f;
  float late_ = 0.0f;
  double overshootUntil_ = -1.0;
  float overshootAim_ = 0.0f;
};
