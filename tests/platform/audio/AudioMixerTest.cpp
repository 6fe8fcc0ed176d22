// The mixer without a device: sums, mute, the soft limit and the voice cap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {
AudioClip Flat(float value, size_t samples) { return AudioClip{std::vector<float>(samples, value), 1000}; }

std::vector<float> Pull(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
  m.Mix(out.data(), frames);
  return out;
}
}  // namespace

TEST(AudioMixer, SumsVoicesUntilEachEnds) {
  AudioMixer m(1000);
  m.AddSound("long", Flat(0.2f, 100));
  m.AddSound("short", Flat(0.3f, 50));
  ASSERT_TRUE(m.Play("long"));
  ASSERT_TRUE(m.Play("short", 0.5f));
  auto out = Pull(m, 120);
  for (size_t f : {size_t{0}, size_t{49}}) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.35f) << f;
    EXPECT_FLOAT_EQ(out[2 * f + 1], 0.35f) << f;
  }
  EXPECT_FLOAT_EQ(out[2 * 50], 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_EQ(m.activeVoiceCount(), 0);
}

TEST(AudioMixer, VoicesCarryOnAcrossPulls) {
  AudioMixer m(1000);
  AudioClip ramp{{0.1f, 0.2f, 0.3f, 0.4f}, 1000};
  m.AddSound("ramp", ramp);
  m.Play("ramp");
  EXPECT_FLOAT_EQ(Pull(m, 3)[4], 0.3f);
  auto rest = Pull(m, 2);
  EXPECT_FLOAT_EQ(rest[0], 0.4f);
  EXPECT_FLOAT_EQ(rest[2], 0.0f);
}

TEST(AudioMixer, MuteSilencesPlayingVoicesAndRefusesNewOnes) {
  AudioMixer m(1000);
  m.AddSound("tone", Flat(0.5f, 100));
  m.Play("tone");
  m.SetMuted(true);
  EXPECT_FALSE(m.Play("tone"));
  auto out = Pull(m, 60);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[119], 0.0f);
  m.SetMuted(false);
  // The muted voice went on unheard: 40 samples are left.
  out = Pull(m, 60);
  EXPECT_FLOAT_EQ(out[2 * 39], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 40], 0.0f);
}

TEST(AudioMixer, PauseHoldsVoicesAndLayersWhereTheyAreUntilTheResume) {
  AudioMixer m(1000);
  m.AddSound("ramp", AudioClip{{0.1f, 0.2f, 0.3f, 0.4f}, 1000});
  m.AddSound("hum", Flat(0.1f, 10));
  m.Play("ramp");
  m.PlayLoop("hum", 0.5f);
  Pull(m, 1);
  m.SetPaused(true);
  EXPECT_TRUE(m.paused());
  for (float s : Pull(m, 500)) EXPECT_EQ(s, 0.0f);
  m.SetPaused(false);
  // The ramp goes on from its second sample, the layer from the gain it had reached.
  const float step = AudioMixer::kLoopGlide / 1000.0f;
  EXPECT_FLOAT_EQ(Pull(m, 1)[0], 0.2f + 0.1f * 2 * step);
}

TEST(AudioMixer, LoudSumsStayInsideFullScaleAndKeepTheirOrder) {
  AudioMixer m(1000);
  m.AddSound("loud", Flat(0.9f, 10));
  m.AddSound("quiet", Flat(-0.4f, 10));
  float previous = 0.0f;
  for (int voices = 1; voices <= 6; ++voices) {
    m.StopAll();
    for (int i = 0; i < voices; ++i) m.Play("loud");
    float v = Pull(m, 1)[0];
    EXPECT_LT(v, 1.0f) << voices;
    EXPECT_GT(v, previous) << voices;
    previous = v;
  }
  m.StopAll();
  m.Play("quiet");
  EXPECT_FLOAT_EQ(Pull(m, 1)[0], -0.4f);  // below the knee: untouched
}

TEST(AudioMixer, ManyVoicesReplaceTheOldestAndUnknownNamesAreLogged) {
  AudioMixer m(1000);
  m.AddSound("tick", Flat(0.01f, 10));
  for (int i = 0; i < AudioMixer::kMaxVoices + 6; ++i) m.Play("tick");
  EXPECT_EQ(m.activeVoiceCount(), AudioMixer::kMaxVoices);
  LogCapture log;
  EXPECT_FALSE(m.Play("nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound named 'nope'"));
}

TEST(AudioMixer, LoopLayersWrapRoundGlideAndStayInStep) {
  AudioMixer m(1000);
  m.AddSound("a", AudioClip{{0.1f, 0.2f, 0.3f, 0.4f}, 1000});
  m.AddSound("b", AudioClip{{1.0f, 2.0f, 3.0f, 4.0f}, 1000});
  ASSERT_TRUE(m.PlayLoop("a", 1.0f));
  // The gain glides up from silence at kLoopGlide per second, and the loop wraps round.
  const float step = AudioMixer::kLoopGlide / 1000.0f;
  auto out = Pull(m, 6);
  EXPECT_FLOAT_EQ(out[0], 0.1f * step);
  EXPECT_FLOAT_EQ(out[2 * 4], 0.1f * 5 * step);
  EXPECT_FLOAT_EQ(out[2 * 5 + 1], 0.2f * 6 * step);
  // A layer that joins later starts where the first one is: sample 2 of 4.
  ASSERT_TRUE(m.PlayLoop("b", 1.0f));
  out = Pull(m, 1);
  EXPECT_FLOAT_EQ(out[0], 0.3f * 7 * step + 3.0f * step);
  EXPECT_FALSE(m.PlayLoop("nope", 1.0f));
}

TEST(AudioMixer, FadedLoopsLeaveAndMutedLoopsAreSilent) {
  AudioMixer m(1000);
  m.AddSound("hum", Flat(0.1f, 10));
  m.PlayLoop("hum", 0.5f);
  Pull(m, 1000);
  EXPECT_FLOAT_EQ(Pull(m, 1)[0], 0.05f);
  m.SetMuted(true);
  for (float s : Pull(m, 50)) EXPECT_EQ(s, 0.0f);
  m.SetMuted(false);
  m.FadeOutLoops();
  EXPECT_EQ(m.loopTarget("hum"), 0.0f);
  // From 0.5 at kLoopGlide per second: gone within a second.
  Pull(m, 1000);
  EXPECT_EQ(m.activeLoopCount(), 0);
  // Taken back before it is gone, a fading layer glides up again from where it was.
  m.PlayLoop("hum", 0.5f);
  Pull(m, 100);
  m.FadeOutLoops();
  Pull(m, 10);
  m.PlayLoop("hum", 0.5f);
  EXPECT_EQ(m.activeLoopCount(), 1);
  EXPECT_FLOAT_EQ(m.loopTarget("hum"), 0.5f);
}

TEST(AudioMixer, ALayerFadesOutAtItsOwnGlideWhileTheOthersPlayOn) {
  AudioMixer m(1000);
  m.AddSound("a", Flat(0.1f, 10));
  m.AddSound("b", Flat(0.2f, 10));
  m.PlayLoop("a", 1.0f);
  m.PlayLoop("b", 1.0f);
  Pull(m, 1000);
  // Half a unit of gain a second: from full, half way in one second, gone in two.
  m.FadeOutLoop("a", 0.5f);
  m.FadeOutLoop("nope");
  EXPECT_NEAR(Pull(m, 1000)[2 * 999], 0.1f * 0.5f + 0.2f, 1e-4f);
  EXPECT_EQ(m.activeLoopCount(), 2);
  EXPECT_FLOAT_EQ(Pull(m, 1001)[2 * 1000], 0.2f);
  EXPECT_EQ(m.activeLoopCount(), 1);
  EXPECT_FLOAT_EQ(m.loopTarget("b"), 1.0f);
}

// The music's volume scales only the looping layers and the effects' only the voices, both under
// the master volume.
TEST(AudioMixer, MusicAndEffectsVolumesScaleOnlyTheirOwnSounds) {
  struct Case {
    float master, music, effects;
  };
  for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f}, Case{1.0f, 1.0f, 0.0f}, Case{0.5f, 0.25f, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << c.master << " " << c.music << " " << c.effects);
    AudioMixer m(1000);
    m.AddSound("tune", Flat(0.2f, 10));
    m.AddSound("hit", Flat(0.4f, 10));
    m.SetMasterVolume(c.master);
    m.SetMusicVolume(c.music);
    m.SetEffectsVolume(c.effects);
    // A layer glides to full gain within its first samples; pull past that before the hit.
    ASSERT_TRUE(m.PlayLoop("tune", 1.0f, 1e6f));
    Pull(m, 2);
    ASSERT_TRUE(m.Play("hit"));
    const auto out = Pull(m, 1);
    EXPECT_NEAR(out[0], c.master * (0.2f * c.music + 0.4f * c.effects), 1e-6f);
  }
}
