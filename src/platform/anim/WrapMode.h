#pragma once
// What a curve or a legacy animation state does outside its time range.

enum class WrapMode {
  /// The clip's own choice: Loop for looping clips, Once otherwise.
  Default,
  /// Plays to the end, then stops (a legacy state disables and rewinds); curves clamp.
  Once,
  /// Repeats from the start.
  Loop,
  /// Plays forward, then backward, and so on.
  PingPong,
  /// Holds the last frame; a legacy state keeps playing.
  ClampForever,
};
