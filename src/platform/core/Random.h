#pragma once
// Seedable randomness. The generator and the distributions are our own so that a seed gives
// the same numbers on every platform and standard library.
#include <cstdint>

class Random {
 public:
  static void InitState(uint32_t seed);
  /// Uniform in [min, max], both bounds included.
  static float Range(float min, float max);
  /// Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int min, int max);
  /// Uniform in [0, 1].
  static float value();

 private:
  static uint32_t Next();
};
