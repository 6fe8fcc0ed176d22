#pragma once
// The result panels' own pictures: the failure panel's sad face, the retry arrow, the
// success banner's ribbon and the runner silhouette of the skin progress bar.
struct Sprite;

class ResultArt {
 public:
  /// A round yellow face with a frown and a tear.
  static const Sprite* SadFace();
  /// A white circular arrow, to be tinted.
  static const Sprite* RetryArrow();
  /// A white ribbon with folded tails, to be tinted; sliced, so it stretches to any width.
  static const Sprite* Ribbon();
  /// A white runner standing, arms out: the skin the bar leads to, to be tinted.
  static const Sprite* RunnerSilhouette();
};
