#pragma once
// The game's sound effects, synthesised at start-up: tones with pitch sweeps and envelopes,
// and filtered noise. The same rate always gives the same samples.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundSynth {
 public:
  /// "coin", "hit", "whoosh", "explosion", "win", "lose", "click".
  static const std::vector<std::string>& Names();
  /// The named effect at `sampleRate` [Units: Hz]; empty for an unknown name. Peaks near 0.7,
  /// starts and ends at silence.
  static AudioClip Generate(const std::string& name, int sampleRate);
};
