/*
 * Builds the whole WAV image in one string, 44 header bytes and then the samples, and hands it to
 * AtomicFile::Replace, so a half-written recording never appears under the final name.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/AtomicFile.h"

namespace {
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate, std::string& error) {
  const auto kChannels = static_cast<uint16_t>(channels);
  constexpr uint16_t kBytesPerSample = 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  // RIFF header, the format chunk (PCM), then the samples, all little-endian.
  out += "RIFF";
  // The RIFF size leaves out its own tag and itself: 44 - 8 = 36, plus the samples.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, kChannels);
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * kChannels * kBytesPerSample);
  Put16(out, static_cast<uint16_t>(kChannels * kBytesPerSample));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the result within -32767..32767, so the cast to 16 bits cannot wrap;
    // 0.5 becomes 16383.5 and rounds to 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  if (std::string why; !AtomicFile::Replace(path, out, why)) {
    error = "cannot write the recording " + why;
    return false;
  }
  return true;
}
