// What a player hears of the game's own mix, rendered into a buffer without a device: the
// switch silences everything, the blast stands above the footsteps, the music grows with its
// intensity, and the volume scales it all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace {
constexpr int kRate = AudioSystem::kFallbackRate;

struct Loudness {
  float peak = 0.0f;
  double rms = 0.0;
};

Loudness Render(AudioSystem& audio, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> out(2 * static_cast<size_t>(frames));
  audio.mixer().Mix(out.data(), frames);
  Loudness l;
  double sum = 0.0;
  for (float s : out) {
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = std::sqrt(sum / static_cast<double>(out.size()));
  return l;
}

Loudness Effect(const char* name, float volume = 1.0f) {
  AudioSystem audio;
  audio.SetVolume(volume);
  EXPECT_TRUE(audio.Play(name)) << name;
  return Render(audio, 0.3f);
}
}  // namespace

TEST(GameMix, TheSwitchSilencesEffectsAndMusicAlike) {
  AudioSystem audio;
  audio.StartMusic();
  audio.SetMusicIntensity(1.0f);
  audio.Play("explosion");
  audio.SetMuted(true);
  EXPECT_FALSE(audio.Play("footstep"));
  Loudness muted = Render(audio, 1.0f);
  EXPECT_EQ(muted.peak, 0.0f);
  audio.SetMuted(false);
  EXPECT_GT(Render(audio, 0.5f).rms, 0.02);
}

TEST(GameMix, TheBlastIsLouderThanFootstepsAndTheVolumeScalesAll) {
  const Loudness blast = Effect("explosion");
  const Loudness step = Effect("footstep");
  EXPECT_GT(blast.peak, 2.0f * step.peak);
  EXPECT_GT(blast.rms, 4.0 * step.rms);
  const Loudness quiet = Effect("explosion", 0.25f);
  EXPECT_NEAR(quiet.rms / blast.rms, 0.25, 0.05);
}

TEST(GameMix, MusicGrowsWithItsIntensityAndFadesWhenStopped) {
  AudioSystem audio;
  audio.StartMusic();
  Render(audio, 1.0f);  // past the glide in
  const Loudness calm = Render(audio, 4.0f);
  audio.SetMusicIntensity(1.0f);
  Render(audio, 1.0f);
  const Loudness wild = Render(audio, 4.0f);
  EXPECT_GT(calm.rms, 0.01);
  EXPECT_GT(wild.rms, 1.5 * calm.rms);
  audio.StopMusic();
  Render(audio, 1.0f);
  EXPECT_EQ(Render(audio, 0.1f).peak, 0.0f);
}

TEST(GameMix, CuesPlayOnlyWhereTheApplicationStartedSound) {
  Engine engine;
  EXPECT_FALSE(AudioSystem::Cue("coin"));
  AudioSystem::CueMusicStart();  // nothing to start, nothing breaks
  AudioSystem& audio = engine.System<AudioSystem>();
  EXPECT_TRUE(AudioSystem::Cue("coin"));
  AudioSystem::CueMusicStart();
  EXPECT_EQ(audio.mixer().activeVoiceCount(), 1);
  EXPECT_EQ(audio.mixer().activeLoopCount(), 3);
}
