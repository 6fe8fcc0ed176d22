#pragma once
// The game's sound effects and music, synthesised at start-up: tones with pitch sweeps and
// envelopes, and filtered noise. The same rate always gives the same samples.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundSynth {
 public:
  /// The run's "coin", "hit", "whoosh", "explosion", "win", "lose", "click", "tap", "footstep",
  /// "wake", "thud", "fuse", "fever", "car", "key", "chest", and the screens' "sting_win",
  /// "sting_fail", "fill", "reveal", "search", "purchase", "countdown", "unlock".
  static const std::vector<std::string>& Names();
  /// The named effect at `sampleRate` [Units: Hz]; empty for an unknown name. Peaks near 0.7,
  /// starts and ends at silence.
  static AudioClip Generate(const std::string& name, int sampleRate);

  /// The music's layers, calm to wild: "music_base", "music_drive", "music_peak".
  static const std::vector<std::string>& MusicLayers();
  /// The menus' calm loop, of the run's layers' length and chords.
  static constexpr const char* kMenuMusic = "music_menu";
  /// The named layer or the menu loop: a loop of 8 s whose end runs on into its start, peaking near 0.7; empty
  /// for an unknown name.
  static AudioClip GenerateMusic(const std::string& name, int sampleRate);
};
