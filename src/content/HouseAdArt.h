#pragma once
// The house ad's pictures: the runner in two running poses, a chaser, and a sunburst of rays.
struct Sprite;

class HouseAdArt {
 public:
  /// The runner mid-stride; pose 0 and 1 alternate to make it run.
  static const Sprite* Runner(int pose);
  /// A round chaser with big eyes and a toothy grin, white to be tinted.
  static const Sprite* Chaser();
  /// Warm rays from the centre over a deeper disc, turned slowly behind the title.
  static const Sprite* Sunburst();
};
