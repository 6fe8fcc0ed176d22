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
