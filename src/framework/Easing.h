#pragma once
// Evaluates the tween curves on the share of a tween's time that has passed.
#include "framework/EaseType.h"

class Easing {
 public:
  /// The share of the way from start to end at time share `t` [0..1]: 0 at 0 and 1 at 1;
  /// Back and Elastic leave 0..1 on the way. `t` outside 0..1 is clamped.
  static float Ease(EaseType type, float t);
};
