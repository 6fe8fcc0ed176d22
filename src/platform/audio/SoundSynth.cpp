#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Our own noise source: the effects must not draw from the game's seeded random stream.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// A sine oscillator whose frequency may change every sample (pitch sweeps without clicks).
class Oscillator {
 public:
  float Sine(double hz, double rate) { return static_cast<float>(std::sin(Advance(hz, rate))); }
  /// Soft triangle: mellow, with a few odd harmonics.
  float Triangle(double hz, double rate) {
    double p = Advance(hz, rate) / kTwoPi;
    return static_cast<float>(4.0 * std::fabs(p - std::floor(p + 0.5)) - 1.0);
  }

 private:
  double Advance(double hz, double rate) {
    double p = phase_;
    phase_ = std::fmod(phase_ + kTwoPi * hz / rate, kTwoPi);
    return p;
  }
  double phase_ = 0.0;
};

// Chamberlin state-variable filter: low-pass and band-pass outputs of one input.
class StateVariableFilter {
 public:
  void Set(double cutoffHz, double q, double rate) {
    f_ = 2.0 * std::sin(kTwoPi / 2.0 * std::min(cutoffHz, rate / 6.0) / rate);
    damping_ = 1.0 / q;
  }
  void Process(float in) {
    low_ += f_ * band_;
    double high = in - low_ - damping_ * band_;
    band_ += f_ * high;
  }
  float low() const { return static_cast<float>(low_); }
  float band() const { return static_cast<float>(band_); }

 private:
  double f_ = 0.1, damping_ = 1.0, low_ = 0.0, band_ = 0.0;
};

double Decay(double t, double tau) { return std::exp(-t / tau); }
double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }
// Exponential glide from a to b over `seconds`, then b.
double Glide(double a, double b, double t, double seconds) { return a * std::pow(b / a, std::min(1.0, t / seconds)); }

std::vector<float> Buffer(double seconds, int rate) { return std::vector<float>(static_cast<size_t>(seconds * rate)); }

std::vector<float> Coin(int rate) {
  // B5 then E6: the classic two-step chime, bright from a touch of saturation.
  auto out = Buffer(0.42, rate);
  Oscillator osc;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    bool second = t >= 0.07;
    double hz = second ? 1318.51 : 987.77;
    double env = second ? Decay(t - 0.07, 0.1) : 0.8;
    float s = osc.Sine(hz, rate);
    out[i] = static_cast<float>((std::tanh(2.5 * s) / std::tanh(2.5)) * env * Attack(t, 0.003));
  }
  return out;
}

std::vector<float> Hit(int rate) {
  // A falling thump with a short burst of dull noise on top.
  auto out = Buffer(0.3, rate);
  Oscillator osc;
  Noise noise(0x4a17u);
  StateVariableFilter lp;
  lp.Set(1400.0, 0.7, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float tone = osc.Sine(Glide(170.0, 50.0, t, 0.18), rate);
    lp.Process(noise.Next());
    out[i] = static_cast<float>(Attack(t, 0.002) * (tone * Decay(t, 0.07) + 0.9 * lp.low() * Decay(t, 0.025)));
  }
  return out;
}

std::vector<float> Whoosh(int rate) {
  // Noise through a band-pass that sweeps up and back down while the level swells and fades.
  const double length = 0.5;
  auto out = Buffer(length, rate);
  Noise noise(0x3b0cu);
  StateVariableFilter bp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double shape = std::sin(kTwoPi / 2.0 * t / length);
    bp.Set(350.0 + 2200.0 * shape * shape, 2.0, rate);
    bp.Process(noise.Next());
    out[i] = static_cast<float>(bp.band() * shape * shape);
  }
  return out;
}

std::vector<float> Explosion(int rate) {
  // A noise burst whose low-pass closes over the tail, under a deep falling thump.
  auto out = Buffer(1.5, rate);
  Noise noise(0x9e37u);
  StateVariableFilter lp;
  Oscillator sub;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    lp.Set(Glide(4500.0, 120.0, t, 1.2), 0.8, rate);
    lp.Process(noise.Next());
    float thump = sub.Sine(Glide(70.0, 28.0, t, 0.6), rate);
    out[i] = static_cast<float>(Attack(t, 0.004) * (1.2 * lp.low() * Decay(t, 0.4) + 0.8 * thump * Decay(t, 0.28)));
  }
  return out;
}

// Notes struck one after another, each ringing to the end; the last one sings with vibrato.
struct Note {
  double start;
  double hz;
  double bendTo;  // frequency reached at the end of the sound
};

std::vector<float> Melody(const std::vector<Note>& notes, double length, double tau, int rate) {
  auto out = Buffer(length, rate);
  for (size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    bool last = n + 1 == notes.size();
    // A note is cut by the next one, except the last, which rings out.
    double end = last ? length : notes[n + 1].start + 0.03;
    Oscillator tone;
    Oscillator octave;
    for (size_t i = static_cast<size_t>(note.start * rate); i < out.size(); ++i) {
      double t = static_cast<double>(i) / rate - note.start;
      double now = t + note.start;
      if (now >= end) break;
      double hz = Glide(note.hz, note.bendTo, t, length - note.start);
      if (last) hz *= 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * Attack(t, 0.25);
      double env = Attack(t, 0.006) * Decay(t, last ? tau * 1.8 : tau) * std::min(1.0, (end - now) / 0.03);
      out[i] += static_cast<float>(env * (0.7 * tone.Triangle(hz, rate) + 0.3 * octave.Sine(2.0 * hz, rate)));
    }
  }
  return out;
}

std::vector<float> Win(int rate) {
  // C major arpeggio up to the octave.
  return Melody({{0.0, 523.25, 523.25}, {0.1, 659.26, 659.26}, {0.2, 783.99, 783.99}, {0.3, 1046.5, 1046.5}}, 1.1, 0.3,
                rate);
}

std::vector<float> Lose(int rate) {
  // Three falling semitones, then a long low note that sags a further semitone.
  return Melody({{0.0, 392.0, 392.0}, {0.22, 369.99, 369.99}, {0.44, 349.23, 349.23}, {0.66, 329.63, 311.13}}, 1.4, 0.35,
                rate);
}

std::vector<float> Click(int rate) {
  // A tiny high tick with a breath of noise.
  auto out = Buffer(0.045, rate);
  Oscillator osc;
  Noise noise(0x71c3u);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(Attack(t, 0.0005) * (osc.Sine(2100.0, rate) * Decay(t, 0.006) + 0.25 * noise.Next() * Decay(t, 0.002)));
  }
  return out;
}

// Fades both ends, so every effect starts and stops in silence, then scales the peak to 0.7.
void Finish(std::vector<float>& s, int rate) {
  size_t fadeIn = std::min(s.size(), static_cast<size_t>(0.001 * rate));
  size_t fadeOut = std::min(s.size(), static_cast<size_t>(0.005 * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    if (i < fadeIn) s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    size_t fromEnd = s.size() - 1 - i;
    if (fromEnd < fadeOut) s[i] *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
  }
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0.0f) return;
  for (float& v : s) v *= 0.7f / peak;
}
}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names{"coin", "hit", "whoosh", "explosion", "win", "lose", "click"};
  return names;
}

AudioClip SoundSynth::Generate(const std::string& name, int sampleRate) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  if (name == "coin") clip.samples = Coin(sampleRate);
  else if (name == "hit") clip.samples = Hit(sampleRate);
  else if (name == "whoosh") clip.samples = Whoosh(sampleRate);
  else if (name == "explosion") clip.samples = Explosion(sampleRate);
  else if (name == "win") clip.samples = Win(sampleRate);
  else if (name == "lose") clip.samples = Lose(sampleRate);
  else if (name == "click") clip.samples = Click(sampleRate);
  Finish(clip.samples, sampleRate);
  return clip;
}
