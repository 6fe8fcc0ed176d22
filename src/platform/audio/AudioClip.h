#pragma once
// A short mono sound held in memory.
#include <vector>

struct AudioClip {
  /// Mono samples in [-1, 1].
  std::vector<float> samples;
  /// [Units: Hz]
  int sampleRate = 48000;

  /// [Units: s]
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};
