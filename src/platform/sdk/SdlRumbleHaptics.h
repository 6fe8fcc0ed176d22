#pragma once
// Haptic pulses as SDL rumble on the first game controller that can rumble. Without one every
// pulse is dropped; a controller plugged in later is found at the next pulse.
#include <cstdint>

#include "platform/sdk/HapticsDevice.h"

struct _SDL_GameController;

class SdlRumbleHaptics final : public HapticsDevice {
 public:
  SdlRumbleHaptics() = default;
  ~SdlRumbleHaptics() override;
  SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
  SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

  void LightImpact() override { Rumble(0x2000, 0x5000, 20); }
  void MediumImpact() override { Rumble(0x5000, 0x8000, 35); }
  void HeavyImpact() override { Rumble(0xA000, 0xC000, 50); }
  void SuccessPulse() override { Rumble(0x4000, 0x9000, 90); }
  void FailurePulse() override { Rumble(0xC000, 0x6000, 160); }

  /// True while a controller that can rumble is open.
  bool HasController();

 private:
  /// Strengths [Range: 0..65535] of the low and high frequency motors; `ms` [Units: ms].
  void Rumble(uint16_t low, uint16_t high, uint32_t ms);
  bool Open();

  bool subsystemUp_ = false;
  bool subsystemFailed_ = false;
  _SDL_GameController* controller_ = nullptr;
};
