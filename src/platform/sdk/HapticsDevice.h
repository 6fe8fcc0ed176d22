#pragma once
// Where haptic pulses go: the SDL rumble device by default, or a device a test installs.
// Pulses are fire-and-forget; a device that cannot rumble drops them.

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void LightImpact() = 0;
  virtual void MediumImpact() = 0;
  virtual void HeavyImpact() = 0;
  virtual void SuccessPulse() = 0;
  virtual void FailurePulse() = 0;

  /// The installed device, or the process's own: SDL rumble, or in a browser its vibration.
  static HapticsDevice& Current();
  /// Routes pulses to `device` (owned by the caller); nullptr goes back to SDL rumble.
  static void Install(HapticsDevice* device);
};
