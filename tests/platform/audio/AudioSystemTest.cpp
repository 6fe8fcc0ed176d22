// The audio system on real SDL: the dummy driver's device pulls the mixer; without a driver
// the mixer still mixes on demand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "ScopedEnv.h"

TEST(AudioSystem, DummyDeviceDrainsPlayedSounds) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  AudioSystem& audio = engine.System<AudioSystem>();
  EXPECT_FALSE(audio.hasDevice());  // until the application starts it
  ASSERT_TRUE(audio.StartDevice());
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_TRUE(audio.Play("click"));
  // The device's thread pulls at its own pace; the limit only catches a device that never pulls.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (audio.mixer().activeVoiceCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(audio.mixer().activeVoiceCount(), 0) << "waited a minute for the device to pull a 45 ms click";

  audio.SetMuted(true);
  EXPECT_TRUE(audio.muted());
  EXPECT_FALSE(audio.Play("coin"));
}

TEST(AudioSystem, WithoutADriverTheMixerStillMixes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "none");
  Engine engine;
  AudioSystem& audio = engine.System<AudioSystem>();
  EXPECT_FALSE(audio.StartDevice());
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.mixer().sampleRate(), AudioSystem::kFallbackRate);
  for (const char* name : {"coin", "hit", "whoosh", "explosion", "win", "lose", "click"}) {
    ASSERT_TRUE(audio.Play(name)) << name;
  }
  std::vector<float> out(2 * 4800);
  audio.mixer().Mix(out.data(), 4800);
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 1.0f);
  // The sound stands still while the game is paused.
  engine.SetPaused(true);
  EXPECT_TRUE(audio.mixer().paused());
  engine.SetPaused(false);
  EXPECT_FALSE(audio.mixer().paused());
}
