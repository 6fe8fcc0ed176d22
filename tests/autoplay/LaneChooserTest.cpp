// The bot's choice of lane on small made-up scenes: sweeping arms forecast from their turn, the
// post, chasers ahead, and keys worth a detour.
#include <gtest/gtest.h>

#include "autoplay/LaneChooser.h"

namespace {
// A bar of two arms, 2.8 m each, round a post 5 m ahead of a runner at z 0.
LaneSweep Bar(float yaw, float speed) {
  LaneSweep s;
  s.z = 5.0f;
  s.yaw = yaw;
  s.speed = speed;
  return s;
}
}  // namespace

TEST(LaneChooserTest, ForecastsWhereTheArmsWillBe) {
  struct Case {
    const char* what;
    LaneSweep sweep;
    float x;
    bool meets;
    // Where the runner is heading; by default it holds x.
    float towards = 1000.0f;
  };
  LaneChooser c;
  // Still bars: across the course it blocks every lane; along it, only the post's.
  const Case cases[] = {
      {"still bar across the course", Bar(0, 0), 2.0f, true},
      {"still bar across, far side", Bar(0, 0), -1.5f, true},
      {"still bar along the course, off the post", Bar(90, 0), 1.5f, false},
      {"still bar along the course, at the post", Bar(90, 0), 0.0f, true},
      // Turning at 180 degrees/s from along the course: half a second later, when the runner
      // reaches it, it lies across.
      {"bar that turns across in time", Bar(90, 180), 1.5f, true},
      {"bar turning too slowly to come across", Bar(90, 10), 1.5f, false},
      {"one door leaf pointing away from the runner's side", [] {
         LaneSweep s = Bar(180, 0);
         s.arms = 1;
         return s;
       }(), 1.5f, false},
      // The body glides over rather than jumping: heading across a still bar along the course
      // runs into it, though both ends of the move are clear.
      {"gliding across a still bar along the course", Bar(90, 0), 1.5f, true, -1.5f},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.Meets(k.sweep, k.x, k.towards == 1000.0f ? k.x : k.towards, 0.0f), k.meets) << k.what;
  }
}

TEST(LaneChooserTest, PicksTheLaneClearOfWhatIsAhead) {
  LaneChooser c;
  // A still door leaf from a post at the left edge, reaching across to x 1.1: only the lane
  // beyond its tip is open.
  LaneSweep door = Bar(0, 0);
  door.x = -2.0f;
  door.arms = 1;
  door.radius = 3.1f;
  EXPECT_GE(c.Choose(0.0f, 0.0f, {door}, {}, {}), 1.5f);
  // A chaser running at the runner on the right.
  LaneHazard chaser{1.5f, 8.0f, 1.4f, 4.0f};
  EXPECT_LT(c.Choose(1.5f, 0.0f, {}, {}, {chaser}), 0.0f);
  // Nothing ahead: stay.
  EXPECT_FLOAT_EQ(c.Choose(0.7f, 0.0f, {}, {}, {}), 0.7f);
  // A chaser already passed and far behind is no reason to move.
  LaneHazard behind{0.7f, -30.0f, 1.4f, 4.0f};
  EXPECT_FLOAT_EQ(c.Choose(0.7f, 0.0f, {}, {}, {behind}), 0.7f);
}

TEST(LaneChooserTest, GoesForAKeyAheadOnlyWhereNothingWorseIs) {
  LaneChooser c;
  const LaneHazard key{-1.5f, 6.0f, 0.6f, LaneChooser::kPrizePull};
  // An open course: over to the key.
  EXPECT_LT(c.Choose(1.0f, 0.0f, {}, {}, {}, {key}), -1.0f);
  // A chaser coming down the key's side: the key is left.
  const LaneHazard chaser{-1.5f, 8.0f, 1.4f, 4.0f};
  EXPECT_GT(c.Choose(1.0f, 0.0f, {}, {}, {chaser}, {key}), 0.0f);
  // A door leaf across the key's side: the key is left.
  LaneSweep door = Bar(0, 0);
  door.z = 6.0f;
  door.x = -2.0f;
  door.arms = 1;
  door.radius = 3.1f;
  EXPECT_GE(c.Choose(1.0f, 0.0f, {door}, {}, {}, {key}), 1.5f);
  // A key passed is no reason to move.
  const LaneHazard passed{-1.5f, -4.0f, 0.6f, LaneChooser::kPrizePull};
  EXPECT_FLOAT_EQ(c.Choose(1.0f, 0.0f, {}, {}, {}, {passed}), 1.0f);
}
