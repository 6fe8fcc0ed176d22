// The bot's forecasts of blades and swinging balls, on numbers.
#include <gtest/gtest.h>

#include "autoplay/TrapForecast.h"

// Gives each forecast a position, a direction and a time ahead, and compares the result with a
// value worked out by hand. A sliding part moves at constant speed and reflects at its ends: from
// 4 rising at 2 m/s for 1 s it climbs 1 m to 5 and comes back 1 m to 4.
TEST(TrapForecastTest, ASlidingPartTurnsBackAtBothEnds) {
  struct Case {
    const char* what;
    float now;
    bool rising;
    float dt;
    float expected;
  };
  // Between 1 and 5 at 2 m/s: 2 s from end to end.
  const Case cases[] = {
      {"rising, half way up", 3.0f, true, 0.5f, 4.0f},
      {"rising, turns back at the top", 4.0f, true, 1.0f, 4.0f},
      {"falling, turns back at the bottom", 2.0f, false, 1.0f, 1.0f + 1.0f},
      {"a whole cycle later, where it was", 3.0f, false, 4.0f, 3.0f},
      {"at the top, not rising: on its way down", 5.0f, false, 0.5f, 4.0f},
  };
  for (const Case& k : cases) EXPECT_NEAR(TrapForecast::Slide(k.now, k.rising, 1.0f, 5.0f, 2.0f, k.dt), k.expected, 1e-4f) << k.what;
}

// The cases sit at the ends, the middle and a whole period, so they fix direction and timing but
// leave the shape of the curve in between open.
TEST(TrapForecastTest, ASwingReachesTheEndItIsHeadingFor) {
  struct Case {
    const char* what;
    float now;
    bool increasing;
    float dt;
    float expected;
  };
  // 55 degrees either way, 2.4 s there and back.
  const Case cases[] = {
      {"from one end, half a swing later at the other", -55.0f, true, 1.2f, 55.0f},
      {"from the bottom going up, a quarter later at the top", 0.0f, true, 0.6f, 55.0f},
      {"from the bottom going down, a quarter later at the other top", 0.0f, false, 0.6f, -55.0f},
      {"a whole swing later, where it was", 20.0f, true, 2.4f, 20.0f},
  };
  for (const Case& k : cases) EXPECT_NEAR(TrapForecast::Swing(k.now, k.increasing, 55.0f, 2.4f, k.dt), k.expected, 1e-2f) << k.what;
}
