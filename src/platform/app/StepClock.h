#pragma once
// Turns the time between drawn frames into fixed simulation steps, so that the game plays the
// same at any display rate: a fast display draws several frames per step (between the last two
// steps), a slow one runs several steps per frame. Past a few steps a frame the game slows down
// rather than freeze in catch-up; a long stall is dropped and reported, so the game can pause
// instead of playing on through time nobody saw.

class StepClock {
 public:
  /// One simulation step [Units: s]: every application steps the game by this much.
  static constexpr double kStepSeconds = 1.0 / 60.0;
  /// The most steps one frame runs: below 12 frames a second the game slows down.
  static constexpr int kMaxStepsPerFrame = 5;
  /// A gap between frames this long is a stall (a suspended machine, a hidden page, a window
  /// held by the desktop), not a slow frame [Units: s].
  static constexpr double kStallSeconds = 1.0;

  struct Plan {
    int steps = 0;        ///< steps to run before this frame is drawn
    float alpha = 1.0f;   ///< share of a step to draw past the last one [Range: 0..1]
    bool stalled = false; ///< the gap was a stall: its time was dropped
  };

  /// Plans the frame drawn `elapsed` seconds after the one before; `idle` of that time passed
  /// outside the game's own work (waiting for events, for the display, or stopped by the system)
  /// and is what tells a stall.
  Plan Advance(double elapsed, double idle);

  /// Seconds before the frame's time at which step `index` (0-based) of `plan` ends: input that
  /// came in by then belongs to that step.
  double StepEndBeforeFrame(const Plan& plan, int index) const;

 private:
  double pending_ = 0.0;  ///< real time not yet stepped [Range: 0..kStepSeconds)
};
