#pragma once
// Reduced motion, for players whom a moving view upsets: no camera shake, a gentler look back and
// fewer particles in each burst. Only looks: slow motion (a change of the game's time) and
// everything else a run plays stay as they are.
class MotionComfort {
 public:
  /// "access.reducedMotion" in the settings; off unless set.
  static bool Reduced();
  /// Turns it on or off at once and writes the settings.
  static void SetReduced(bool reduced);
  /// How many of a burst's `count` particles to emit [Limit: >= 0].
  static int BurstCount(int count);
};
