// The SDL rumble device on a virtual gamepad: pulses rumble where a controller can, and are
// dropped without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/Helper.h"
#include "persistence/LevelData.h"
#include "platform/sdk/SdlRumbleHaptics.h"

namespace {
// Attaches a virtual SDL controller whose rumble callback records each call, then sends pulses
// through the SDL device and counts what arrives. The fixture owns both the record and the pad,
// and the pad's description carries a pointer to the record. One test goes through the game's
// helper instead of a device of its own.
struct Motors {
  std::vector<std::pair<Uint16, Uint16>> calls;
};

// SDL hands back the userdata pointer from the pad's description; returning 0 reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  static_cast<Motors*>(userdata)->calls.emplace_back(low, high);
  return 0;
}

class HapticsGamepad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    // An index of −1 means no pad was attached. Detaching comes before the subsystem shuts down.
    if (pad >= 0) SDL_JoystickDetachVirtual(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void AttachPad(bool canRumble) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 4;
    // One bit per control: 0xF covers the four buttons and 0x3 the two axes.
    desc.button_mask = 0xF;
    desc.axis_mask = 0x3;
    desc.name = "test pad";
    desc.userdata = &motors;
    // Without a callback SDL sees a pad that cannot rumble.
    desc.Rumble = canRumble ? RecordRumble : nullptr;
    pad = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(pad, 0) << SDL_GetError();
  }
  Motors motors;
  int pad = -1;
};
}  // namespace

TEST_F(HapticsGamepad, PulsesRumbleAControllerThatCanAndGrowStrongerByKind) {
  AttachPad(true);
  SdlRumbleHaptics device;
  ASSERT_TRUE(device.HasController());
  device.LightImpact();
  device.MediumImpact();
  device.HeavyImpact();
  device.SuccessPulse();
  device.FailurePulse();
  ASSERT_EQ(motors.calls.size(), 5u);
  // Only the high-frequency motor is compared, and only for the three impacts; the success and
  // failure pulses are just counted.
  EXPECT_LT(motors.calls[0].second, motors.calls[1].second);
  EXPECT_LT(motors.calls[1].second, motors.calls[2].second);
}

TEST_F(HapticsGamepad, WithoutARumblingControllerPulsesAreDropped) {
  SdlRumbleHaptics device;
  EXPECT_FALSE(device.HasController());
  device.HeavyImpact();
  // The device already exists when this pad appears, so the second check covers a controller
  // connected later.
  AttachPad(false);
  EXPECT_FALSE(device.HasController()) << "a controller without motors is passed over";
  device.HeavyImpact();
  EXPECT_TRUE(motors.calls.empty());
}

TEST_F(HapticsGamepad, HelperPulsesReachTheGamepadThroughTheDefaultDevice) {
  AttachPad(true);
  LevelData::isHapticOpen = true;
  TavoSDK::Helper::Vibrate(TavoSDK::VibrationType::Success);
  EXPECT_EQ(motors.calls.size(), 1u);
}
