#pragma once
// Haptic pulses as the browser's vibration (navigator.vibrate), where the phone has one; a
// browser without it drops them. Pulses last as long as the desktop's rumble of the same kind.
#include <cstdint>

#include "platform/sdk/HapticsDevice.h"

class VibrationHaptics final : public HapticsDevice {
 public:
  void LightImpact() override { Vibrate(20); }
  void MediumImpact() override { Vibrate(35); }
  void HeavyImpact() override { Vibrate(50); }
  void SuccessPulse() override { Vibrate(90); }
  void FailurePulse() override { Vibrate(160); }

 private:
  /// [Units: ms]
  static void Vibrate(uint32_t ms);
};
