/*
 * Picks where haptic pulses go: an installed device wins, and without one a built-in device for
 * the platform is constructed on first use and reused.
 */
#include "platform/sdk/HapticsDevice.h"

#if defined(__EMSCRIPTEN__)
#include "platform/sdk/VibrationHaptics.h"
#else
#include "platform/sdk/SdlRumbleHaptics.h"
#endif

namespace {
HapticsDevice* g_installed = nullptr;
}  // namespace

HapticsDevice& HapticsDevice::Current() {
  if (g_installed) return *g_installed;
#if defined(__EMSCRIPTEN__)
  static VibrationHaptics vibration;
  return vibration;
#else
  static SdlRumbleHaptics rumble;
  return rumble;
#endif
}

void HapticsDevice::Install(HapticsDevice* device) { g_installed = device; }
