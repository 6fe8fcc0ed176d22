// The generated effects: audible, finite, with silent ends, and they finish playing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"

// Both common device rates are tried, because a clip is generated for one rate and its envelope
// and length must hold at either.
TEST(SoundSynth, EveryEffectIsAudibleFiniteAndEnds) {
  for (int rate : {44100, 48000}) {
    for (const std::string& name : SoundSynth::Names()) {
      SCOPED_TRACE(name + " at " + std::to_string(rate));
      AudioClip clip = SoundSynth::Generate(name, rate);
      ASSERT_GT(clip.samples.size(), 0u);
      EXPECT_GT(clip.length(), 0.02f);
      EXPECT_LT(clip.length(), 2.0f);
      float peak = 0.0f;
      double energy = 0.0;
      for (float s : clip.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
        energy += static_cast<double>(s) * s;
      }
      EXPECT_NEAR(peak, 0.7f, 1e-4f);
      // The peak alone would pass for a clip with one loud sample in silence; the root mean square
      // asks for sound along its length.
      EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.samples.size())), 0.03);
      // A clip that began or ended away from zero would click when the voice starts or stops.
      EXPECT_FLOAT_EQ(clip.samples.front(), 0.0f);
      EXPECT_FLOAT_EQ(clip.samples.back(), 0.0f);

      AudioMixer mixer(rate);
      mixer.AddSound(name, clip);
      mixer.Play(name);
      // Two floats for each frame, left and right. The mixer runs at the clip's own rate, so
      // exactly as many frames as samples must use up the voice.
      std::vector<float> out(2 * clip.samples.size());
      mixer.Mix(out.data(), static_cast<int>(clip.samples.size()));
      EXPECT_EQ(mixer.activeVoiceCount(), 0);
    }
  }
}

TEST(SoundSynth, SameRateGivesTheSameSamples) {
  for (const std::string& name : SoundSynth::Names()) {
    // Two separate calls are compared sample for sample, so any noise in an effect has to start
    // from the same state each time.
    EXPECT_EQ(SoundSynth::Generate(name, 48000).samples, SoundSynth::Generate(name, 48000).samples) << name;
  }
  EXPECT_TRUE(SoundSynth::Generate("nope", 48000).samples.empty());
}

TEST(SoundSynth, MusicLayersAndTheMenuLoopLoopWithoutASeam) {
  std::vector<std::string> loops = SoundSynth::MusicLayers();
  loops.emplace_back(SoundSynth::kMenuMusic);
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    AudioClip clip = SoundSynth::GenerateMusic(name, 48000);
    // At 48000 Hz this is 384000 samples. Layers of unequal length would drift apart as they loop.
    EXPECT_NEAR(clip.length(), 8.0f, 1e-3f);
    float peak = 0.0f;
    float jump = 0.0f;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(clip.samples[i]));
      peak = std::max(peak, std::fabs(clip.samples[i]));
      jump = std::max(jump, std::fabs(clip.samples[i] - clip.samples[(i + 1) % clip.samples.size()]));
    }
    EXPECT_NEAR(peak, 0.7f, 1e-4f);
    // The step across the seam is no bigger than the largest step inside the loop.
    const float seam = std::fabs(clip.samples.back() - clip.samples.front());
    EXPECT_LE(seam, jump);
    EXPECT_LT(seam, 0.2f);
    EXPECT_EQ(clip.samples, SoundSynth::GenerateMusic(name, 48000).samples);
  }
  EXPECT_TRUE(SoundSynth::GenerateMusic("nope", 48000).samples.empty());
}
