// Haptic pulses: the mapping to the device, the haptics switch and the throttled series.
#include <gtest/gtest.h>

#include "framework/Helper.h"
#include "persistence/LevelData.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/core/Engine.h"
#include "platform/sdk/RecordingHaptics.h"

using TavoSDK::Helper;
using TavoSDK::VibrationType;

namespace {
// Runs the vibration helper against a recording device and a hand-moved clock, so the throttle can
// be tested without real waiting. Vibrate sends its pulse directly, while VibrateSeries closes a
// static ready flag for one tick and a delay on the clock opens it again. The fixture installs
// clock and device before each test and resets the flag, since all three outlive a single test.
constexpr float kFrame = 1.0f / 60.0f;

class Haptics : public ::testing::Test {
 protected:
  void SetUp() override {
    Delay::UseClock(&clock);
    HapticsDevice::Install(&device);
    LevelData::isHapticOpen = true;
    Helper::isNextVibrateReady = true;
  }
  void TearDown() override {
    // Device and clock are fixture members, so the global pointers to them are cleared before they
    // are destroyed.
    HapticsDevice::Install(nullptr);
    Delay::UseClock(nullptr);
    Helper::isNextVibrateReady = true;
  }
  void Wait(double seconds) {
    // Time moves first, so that the frame after it can finish the delays that have come due.
    clock.Advance(seconds);
    engine.RunFrame(kFrame);
  }
  ManualClock clock;
  Engine engine;
  RecordingHaptics device;
};
}  // namespace

TEST_F(Haptics, EachKindReachesItsPulseAndVibrateIsNeverThrottled) {
  Helper::isNextVibrateReady = false;
  for (auto kind : {VibrationType::Light, VibrationType::Click, VibrationType::Medium, VibrationType::Hard, VibrationType::Success,
                    VibrationType::Fail}) {
    Helper::Vibrate(kind);
  }
  EXPECT_EQ(device.pulses, (std::vector<std::string>{"light", "light", "medium", "heavy", "success", "failure"}));
  EXPECT_FALSE(Helper::isNextVibrateReady) << "Vibrate leaves the throttle alone";
}

TEST_F(Haptics, SwitchedOffNothingPulsesAndTheThrottleStaysAsItWas) {
  LevelData::isHapticOpen = false;
  Helper::Vibrate(VibrationType::Hard);
  // A request refused by the switch must not start a tick, or the flag would be false below.
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_TRUE(device.pulses.empty());
  EXPECT_TRUE(Helper::isNextVibrateReady);
}

TEST_F(Haptics, ASeriesGivesOnePulsePerTick) {
  // The first request, i = 0, is Hard and pulses. The ten waits add up to 0.10 s, inside the 0.15
  // s tick, so the other nine are dropped; 0.05 s more ends it.
  for (int i = 0; i < 10; ++i) {
    Helper::VibrateSeries(i % 2 ? VibrationType::Light : VibrationType::Hard, 0.15f);
    Wait(0.01);
  }
  EXPECT_EQ(device.pulses, std::vector<std::string>{"heavy"});
  Wait(0.05);
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_EQ(device.pulses, (std::vector<std::string>{"heavy", "light"})) << "the first request after the tick pulses";
}

TEST_F(Haptics, AZeroTickNeverThrottles) {
  // No time passes between the calls, so all three pulse only if a zero tick leaves the flag open.
  for (int i = 0; i < 3; ++i) Helper::VibrateSeries(VibrationType::Light, 0.0f);
  EXPECT_EQ(device.pulses.size(), 3u);
}

TEST_F(Haptics, SwitchingOffDuringATickDoesNotCutItShort) {
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  LevelData::isHapticOpen = false;
  Wait(0.1);
  LevelData::isHapticOpen = true;
  // At 0.10 s the tick is still running, so this request is dropped although the switch is on
  // again. The tick ends at 0.15 s.
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_EQ(device.pulses.size(), 1u);
  Wait(0.05);
  EXPECT_TRUE(Helper::isNextVibrateReady);
}
