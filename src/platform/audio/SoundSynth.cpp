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

std::vector<float> Key(int rate) {
  // A quick rising E major sparkle that ends high and rings: a find rather than a coin.
  return Melody({{0.0, 1318.51, 1318.51}, {0.06, 1661.22, 1661.22}, {0.12, 1975.53, 1975.53}, {0.18, 2637.02, 2637.02}}, 0.8, 0.25,
                rate);
}

std::vector<float> Chest(int rate) {
  // A lid thrown open: a low knock, then a bright run up to the treasure.
  return Melody({{0.0, 196.0, 146.83}, {0.09, 783.99, 783.99}, {0.15, 1046.5, 1046.5}, {0.21, 1318.51, 1318.51}, {0.27, 1567.98, 1567.98}},
                0.9, 0.22, rate);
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

// `seconds` of sound, one call of `sample(t)` per sample, t in seconds from the start.
template <class F>
std::vector<float> Render(double seconds, int rate, F sample) {
  auto out = Buffer(seconds, rate);
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<double>(i) / rate);
  return out;
}

std::vector<float> Tap(int rate) {
  // A quick rising blip: the run is on.
  return Render(0.16, rate, [osc = Oscillator{}, rate](double t) mutable {
    return static_cast<float>(Attack(t, 0.002) * Decay(t, 0.05) * osc.Triangle(Glide(440.0, 1320.0, t, 0.09), rate));
  });
}

std::vector<float> Footstep(int rate) {
  // A soft, dull pat: low-passed noise over a tiny low knock.
  StateVariableFilter lp;
  lp.Set(700.0, 0.7, rate);
  return Render(0.09, rate, [noise = Noise(0x51f1u), lp, osc = Oscillator{}, rate](double t) mutable {
    lp.Process(noise.Next());
    return static_cast<float>(Attack(t, 0.001) * (lp.low() * Decay(t, 0.012) + 0.5 * osc.Sine(Glide(120.0, 70.0, t, 0.05), rate) * Decay(t, 0.02)));
  });
}

std::vector<float> Wake(int rate) {
  // A short growl: a buzzing low tone that bends up, wobbling.
  StateVariableFilter lp;
  lp.Set(900.0, 1.2, rate);
  return Render(0.55, rate, [osc = Oscillator{}, wobble = Oscillator{}, lp, rate](double t) mutable {
    const double hz = Glide(80.0, 130.0, t, 0.3) * (1.0 + 0.08 * wobble.Sine(11.0, rate));
    lp.Process(std::tanh(4.0f * osc.Triangle(hz, rate)));
    return static_cast<float>(Attack(t, 0.04) * Decay(t, 0.22) * lp.low());
  });
}

std::vector<float> Thud(int rate) {
  // A body meeting the ground: a deep knock and a crunch of noise.
  StateVariableFilter bp;
  bp.Set(500.0, 1.5, rate);
  return Render(0.4, rate, [osc = Oscillator{}, noise = Noise(0x2d2du), bp, rate](double t) mutable {
    bp.Process(noise.Next());
    return static_cast<float>(Attack(t, 0.001) * (osc.Sine(Glide(110.0, 40.0, t, 0.15), rate) * Decay(t, 0.09) + 1.4 * bp.band() * Decay(t, 0.03)));
  });
}

std::vector<float> Fuse(int rate) {
  // A hiss that crackles and grows until the blast cuts it.
  constexpr double kLength = 1.2;
  StateVariableFilter hp;
  hp.Set(5200.0, 0.8, rate);
  return Render(kLength, rate, [noise = Noise(0x0f05u), crackle = Noise(0x7777u), hp](double t) mutable {
    const float n = noise.Next();
    hp.Process(n);
    const double hiss = n - hp.low();
    const double pop = crackle.Next() > 0.996f ? 2.0 * noise.Next() : 0.0;
    return static_cast<float>(Attack(t, 0.05) * (0.3 + 0.7 * t / kLength) * (0.6 * hiss + pop));
  });
}

std::vector<float> Fever(int rate) {
  // The bar filling: a bright tone that climbs an octave and a half.
  constexpr double kLength = 0.9;
  return Render(kLength, rate, [a = Oscillator{}, b = Oscillator{}, rate](double t) mutable {
    const double hz = Glide(330.0, 990.0, t, kLength);
    const double env = Attack(t, 0.05) * std::min(1.0, (kLength - t) / 0.15);
    return static_cast<float>(env * (0.6 * a.Triangle(hz, rate) + 0.4 * b.Sine(hz * 1.5, rate)));
  });
}

std::vector<float> Car(int rate) {
  // An engine revving away: a buzzing pulse whose pitch and level rise, then fade.
  constexpr double kLength = 1.4;
  return Render(kLength, rate, [engine = Oscillator{}, rumble = Oscillator{}, lp = StateVariableFilter{}, rate](double t) mutable {
    const double hz = Glide(45.0, 140.0, t, 0.9);
    lp.Set(300.0 + 1500.0 * std::min(1.0, t / 0.9), 1.0, rate);
    lp.Process(std::tanh(3.0f * engine.Triangle(hz, rate)) + 0.5f * rumble.Sine(hz * 0.5, rate));
    return static_cast<float>(Attack(t, 0.08) * std::min(1.0, (kLength - t) / 0.4) * lp.low());
  });
}

// The screens' sounds: quieter and rounder than the run's, so a menu never shouts.
std::vector<float> StingWin(int rate) {
  // LEVEL COMPLETED: a rising fanfare of G, C, E and G that lands on a ringing high C.
  return Melody({{0.0, 392.0, 392.0}, {0.12, 523.25, 523.25}, {0.24, 659.26, 659.26}, {0.36, 783.99, 783.99}, {0.52, 1046.5, 1046.5}},
                1.7, 0.4, rate);
}

std::vector<float> StingFail(int rate) {
  // FAILED: a soft fall from A to D that sags at its end; sad rather than harsh.
  return Melody({{0.0, 440.0, 440.0}, {0.25, 349.23, 349.23}, {0.5, 293.66, 277.18}}, 1.6, 0.45, rate);
}

std::vector<float> Fill(int rate) {
  // The skin bar filling: a warm tone climbing a fifth, shimmering, over the fill's second.
  constexpr double kLength = 1.0;
  return Render(kLength, rate, [a = Oscillator{}, b = Oscillator{}, shimmer = Oscillator{}, rate](double t) mutable {
    const double hz = Glide(440.0, 659.26, t, kLength);
    const double env = Attack(t, 0.08) * std::min(1.0, (kLength - t) / 0.2) * (0.85 + 0.15 * shimmer.Sine(12.0, rate));
    return static_cast<float>(env * (0.7 * a.Triangle(hz, rate) + 0.3 * b.Sine(2.0 * hz, rate)));
  });
}

std::vector<float> Reveal(int rate) {
  // A new skin: a breath of rising noise that opens into a bright major chord.
  constexpr double kLength = 1.6;
  StateVariableFilter bp;
  return Render(kLength, rate, [noise = Noise(0x6e1du), bp, c = Oscillator{}, e = Oscillator{}, g = Oscillator{}, rate](double t) mutable {
    bp.Set(Glide(400.0, 4000.0, t, 0.5), 3.0, rate);
    bp.Process(noise.Next());
    const double swell = Attack(t, 0.45) * Decay(std::max(0.0, t - 0.45), 0.08);
    const double bloom = t < 0.4 ? 0.0 : Attack(t - 0.4, 0.01) * Decay(t - 0.4, 0.45);
    return static_cast<float>(0.6 * bp.band() * swell +
                              bloom * (0.4 * c.Triangle(1046.5, rate) + 0.3 * e.Sine(1318.51, rate) + 0.3 * g.Sine(1567.98, rate)));
  });
}

std::vector<float> Search(int rate) {
  // One item lit by the wardrobe's search: a short wooden tick.
  return Render(0.08, rate, [osc = Oscillator{}, body = Oscillator{}, rate](double t) mutable {
    return static_cast<float>(Attack(t, 0.001) * (osc.Sine(1760.0, rate) * Decay(t, 0.012) + 0.6 * body.Triangle(660.0, rate) * Decay(t, 0.02)));
  });
}

std::vector<float> Purchase(int rate) {
  // The search's winner: a rattle of coins, then two bells a fourth apart.
  constexpr double kLength = 0.8;
  StateVariableFilter hp;
  hp.Set(4000.0, 0.8, rate);
  return Render(kLength, rate, [noise = Noise(0x2b1eu), hp, low = Oscillator{}, high = Oscillator{}, rate](double t) mutable {
    const float n = noise.Next();
    hp.Process(n);
    const double rattle = (n - hp.low()) * Decay(t, 0.05);
    const double first = Attack(t, 0.002) * Decay(t, 0.2) * low.Sine(1567.98, rate);
    const double second = t < 0.1 ? 0.0 : Attack(t - 0.1, 0.002) * Decay(t - 0.1, 0.3) * high.Sine(2093.0, rate);
    return static_cast<float>(0.4 * rattle + 0.6 * first + 0.7 * second);
  });
}

std::vector<float> Countdown(int rate) {
  // A second of the video gone: a soft, round beep.
  return Render(0.15, rate, [osc = Oscillator{}, rate](double t) mutable {
    return static_cast<float>(Attack(t, 0.004) * Decay(t, 0.04) * osc.Sine(880.0, rate));
  });
}

std::vector<float> Unlock(int rate) {
  // A key turned in a chest's lock: two metallic clicks.
  constexpr double kSecond = 0.07;
  StateVariableFilter bp;
  bp.Set(3200.0, 4.0, rate);
  return Render(0.25, rate, [noise = Noise(0x1c0cu), bp, ring = Oscillator{}, rate](double t) mutable {
    const double since = t < kSecond ? t : t - kSecond;
    bp.Process(noise.Next() * static_cast<float>(Decay(since, 0.004)));
    return static_cast<float>(Attack(t, 0.0005) * (2.0 * bp.band() + 0.3 * ring.Sine(2400.0, rate) * Decay(since, 0.03)));
  });
}

// The music: four bars at 120 beats a minute over A minor, F, C and G, as three layers of one
// length that play in step. Every note is written round the loop's end, so the seam is silent.
constexpr double kBeat = 0.5;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;
constexpr double kLoopLength = kBeat * kBeatsPerBar * kBars;
// Roots of the bass and the three tones of each bar's chord [Units: Hz].
constexpr double kRoots[kBars] = {110.0, 87.31, 130.81, 98.0};
constexpr double kChords[kBars][3] = {{440.0, 523.25, 659.26}, {349.23, 440.0, 523.25}, {523.25, 659.26, 783.99}, {392.0, 493.88, 587.33}};

template <class F>
void Strike(std::vector<float>& out, double start, double length, int rate, F sample) {
  const size_t first = static_cast<size_t>(start * rate);
  const size_t n = static_cast<size_t>(length * rate);
  for (size_t k = 0; k < n; ++k) out[(first + k) % out.size()] += sample(static_cast<double>(k) / rate);
}

std::vector<float> MusicBase(int rate) {
  // A kick on every beat and a bass on every half beat.
  auto out = Buffer(kLoopLength, rate);
  for (int beat = 0; beat < kBeatsPerBar * kBars; ++beat) {
    const double at = beat * kBeat;
    Strike(out, at, 0.3, rate, [osc = Oscillator{}, rate](double t) mutable {
      return static_cast<float>(Attack(t, 0.002) * Decay(t, 0.1) * osc.Sine(Glide(150.0, 45.0, t, 0.12), rate));
    });
    const double root = kRoots[beat / kBeatsPerBar];
    for (double half : {0.0, kBeat / 2.0}) {
      Strike(out, at + half, 0.24, rate, [osc = Oscillator{}, root, rate](double t) mutable {
        return static_cast<float>(0.5 * Attack(t, 0.005) * Decay(t, 0.12) * std::min(1.0, (0.24 - t) / 0.02) * osc.Triangle(root, rate));
      });
    }
  }
  return out;
}

std::vector<float> MusicDrive(int rate) {
  // Hats on every half beat, the off-beats louder, and a snare on beats two and four.
  auto out = Buffer(kLoopLength, rate);
  for (int beat = 0; beat < kBeatsPerBar * kBars; ++beat) {
    const double at = beat * kBeat;
    for (double half : {0.0, kBeat / 2.0}) {
      const double level = half > 0.0 ? 0.5 : 0.3;
      Strike(out, at + half, 0.05, rate, [noise = Noise(0x4a7u + static_cast<uint32_t>(beat)), hp = StateVariableFilter{}, level, rate](double t) mutable {
        hp.Set(6000.0, 0.8, rate);
        float n = noise.Next();
        hp.Process(n);
        return static_cast<float>(level * Decay(t, 0.012) * std::min(1.0, (0.05 - t) / 0.01) * (n - hp.low()));
      });
    }
    if (beat % 2 == 1) {
      Strike(out, at, 0.2, rate, [noise = Noise(0x5a5u + static_cast<uint32_t>(beat)), bp = StateVariableFilter{}, osc = Oscillator{}, rate](double t) mutable {
        bp.Set(1800.0, 0.9, rate);
        bp.Process(noise.Next());
        return static_cast<float>(Attack(t, 0.001) * std::min(1.0, (0.2 - t) / 0.02) * (bp.band() * Decay(t, 0.06) + 0.4 * osc.Sine(185.0, rate) * Decay(t, 0.04)));
      });
    }
  }
  return out;
}

std::vector<float> MusicPeak(int rate) {
  // A lead running up and down the chord in quarter beats.
  auto out = Buffer(kLoopLength, rate);
  constexpr int kPattern[4] = {0, 1, 2, 1};
  const double step = kBeat / 4.0;
  for (int i = 0; i < kBeatsPerBar * kBars * 4; ++i) {
    const double hz = kChords[i / (kBeatsPerBar * 4)][kPattern[i % 4]] * (i % 8 >= 4 ? 2.0 : 1.0);
    Strike(out, i * step, 0.16, rate, [tone = Oscillator{}, shine = Oscillator{}, hz, rate](double t) mutable {
      double env = Attack(t, 0.003) * Decay(t, 0.06) * std::min(1.0, (0.16 - t) / 0.02);
      return static_cast<float>(env * (0.7 * tone.Triangle(hz, rate) + 0.3 * shine.Sine(2.0 * hz, rate)));
    });
  }
  return out;
}

std::vector<float> MusicMenu(int rate) {
  // The menus' calm loop over the run's chords: a slow pad, a soft bass on each bar and a bell
  // on every beat, in step with the run's layers so the one fades into the other.
  auto out = Buffer(kLoopLength, rate);
  constexpr double kBar = kBeat * kBeatsPerBar;
  constexpr int kPattern[kBeatsPerBar] = {0, 2, 1, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    for (double hz : kChords[bar]) {
      Strike(out, bar * kBar, kBar + 0.4, rate, [osc = Oscillator{}, hz, rate](double t) mutable {
        const double env = Attack(t, 0.5) * std::min(1.0, (kBar + 0.4 - t) / 0.6);
        return static_cast<float>(0.22 * env * osc.Triangle(hz / 2.0, rate));
      });
    }
    Strike(out, bar * kBar, kBar, rate, [osc = Oscillator{}, root = kRoots[bar], rate](double t) mutable {
      return static_cast<float>(0.5 * Attack(t, 0.02) * Decay(t, 0.7) * std::min(1.0, (kBar - t) / 0.05) * osc.Sine(root, rate));
    });
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const double hz = 2.0 * kChords[bar][kPattern[beat]];
      Strike(out, bar * kBar + beat * kBeat, 0.9, rate, [tone = Oscillator{}, shine = Oscillator{}, hz, rate](double t) mutable {
        const double env = Attack(t, 0.004) * Decay(t, 0.25) * std::min(1.0, (0.9 - t) / 0.1);
        return static_cast<float>(0.3 * env * (0.8 * tone.Sine(hz, rate) + 0.2 * shine.Sine(3.0 * hz, rate)));
      });
    }
  }
  return out;
}

void ScalePeak(std::vector<float>& s, float to) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0.0f) return;
  for (float& v : s) v *= to / peak;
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
  ScalePeak(s, 0.7f);
}
}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names{"coin", "hit",  "whoosh", "explosion", "win",   "lose",  "click",
                                              "tap",  "footstep", "wake", "thud",  "fuse", "fever", "car", "key", "chest",
                                              "sting_win", "sting_fail", "fill", "reveal", "search", "purchase", "countdown", "unlock"};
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
  else if (name == "tap") clip.samples = Tap(sampleRate);
  else if (name == "footstep") clip.samples = Footstep(sampleRate);
  else if (name == "wake") clip.samples = Wake(sampleRate);
  else if (name == "thud") clip.samples = Thud(sampleRate);
  else if (name == "fuse") clip.samples = Fuse(sampleRate);
  else if (name == "fever") clip.samples = Fever(sampleRate);
  else if (name == "car") clip.samples = Car(sampleRate);
  else if (name == "key") clip.samples = Key(sampleRate);
  else if (name == "chest") clip.samples = Chest(sampleRate);
  else if (name == "sting_win") clip.samples = StingWin(sampleRate);
  else if (name == "sting_fail") clip.samples = StingFail(sampleRate);
  else if (name == "fill") clip.samples = Fill(sampleRate);
  else if (name == "reveal") clip.samples = Reveal(sampleRate);
  else if (name == "search") clip.samples = Search(sampleRate);
  else if (name == "purchase") clip.samples = Purchase(sampleRate);
  else if (name == "countdown") clip.samples = Countdown(sampleRate);
  else if (name == "unlock") clip.samples = Unlock(sampleRate);
  Finish(clip.samples, sampleRate);
  return clip;
}

const std::vector<std::string>& SoundSynth::MusicLayers() {
  static const std::vector<std::string> names{"music_base", "music_drive", "music_peak"};
  return names;
}

AudioClip SoundSynth::GenerateMusic(const std::string& name, int sampleRate) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  if (name == "music_base") clip.samples = MusicBase(sampleRate);
  else if (name == "music_drive") clip.samples = MusicDrive(sampleRate);
  else if (name == "music_peak") clip.samples = MusicPeak(sampleRate);
  else if (name == kMenuMusic) clip.samples = MusicMenu(sampleRate);
  ScalePeak(clip.samples, 0.7f);
  return clip;
}
