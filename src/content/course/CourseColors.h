#pragma once
// The colour language of the course: hazards in red, yellow and white, machinery in greys.
#include "platform/core/Math.h"

struct CourseColors {
  static constexpr Color kHazardRed = Color::FromBytes(230, 45, 45);
  static constexpr Color kHazardOrange = Color::FromBytes(255, 140, 20);
  static constexpr Color kHazardYellow = Color::FromBytes(255, 204, 0);
  static constexpr Color kStripeWhite = Color::FromBytes(245, 245, 245);
  static constexpr Color kDoorBlue = Color::FromBytes(40, 110, 230);
  static constexpr Color kDoorGreen = Color::FromBytes(40, 185, 95);
  static constexpr Color kSteel = Color::FromBytes(175, 185, 195);
  static constexpr Color kIron = Color::FromBytes(60, 62, 70);
  static constexpr Color kFrame = Color::FromBytes(95, 98, 110);
};
