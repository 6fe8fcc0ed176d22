#pragma once
// How long each drawn frame lasts: a display of a given rate, optionally with frame times that
// vary at random (from a seed, so a test can repeat it). A window sleeps out what its frame has
// left of it; a headless run simulates the display by it.
#include <cstdint>
#include <random>

class FramePacing {
 public:
  /// [Limit: jitter 0..0.9] each frame lasts 1/fps s times (1 ± up to jitter); fps 0 paces
  /// nothing (the display's own rate rules) unless there is jitter, which then varies 1/60 s.
  FramePacing(int fps, float jitter, uint32_t seed);

  /// True when frames are paced at all.
  bool paced() const { return interval_ > 0.0; }
  /// The length of the next frame [Units: s]; 0 when not paced.
  double Next();

 private:
  double interval_ = 0.0;
  float jitter_ = 0.0f;
  // Its own generator: pacing must not take numbers from the game's.
  std::mt19937 random_;
};
