/*
 * Keeps one process-wide pointer that overrides an SDL rumble device, built the first time Current
 * finds nothing installed.
 */
#include "platform/sdk/HapticsDevice.h"

#include "platform/sdk/SdlRumbleHaptics.h"

namespace {
HapticsDevice* g_installed = nullptr;
}  // namespace

HapticsDevice& HapticsDevice::Current() {
  if (g_installed) return *g_installed;
  static SdlRumbleHaptics rumble;
  return rumble;
}

void HapticsDevice::Install(HapticsDevice* device) { g_installed = device; }
