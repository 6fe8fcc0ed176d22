#pragma once
// Where a trap's moving part will be a moment from now, worked out from where it is and which
// way it is going, as a player watching it would judge. Pure, so it can be tried on numbers.
namespace TrapForecast {

/// A part sliding to and fro between `low` and `high` at a steady `speed`, now at `now` and
/// going up if `rising`: where it is after `dt` [Units: m, m/s, s].
float Slide(float now, bool rising, float low, float high, float speed, float dt);

/// A swing between -`amplitude` and +`amplitude` (a pendulum's arc, slow at its ends), now at
/// `now` and going towards +`amplitude` if `increasing`, one full swing there and back taking
/// `period`: the angle after `dt` [Units: degrees, s].
float Swing(float now, bool increasing, float amplitude, float period, float dt);

}  // namespace TrapForecast
