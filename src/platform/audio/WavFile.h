#pragma once
// Writes float samples as a 16-bit PCM WAV file, for recordings of the mix.
#include <string>
#include <vector>

class WavFile {
 public:
  /// `samples` holds `channels` [Limit: 1 or 2] interleaved floats per frame in [-1, 1] (louder
  /// is clipped); false, with the reason naming the file in `error`, when it cannot be written.
  static bool Write(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate, std::string& error);
};
