#pragma once
// A haptics device that keeps every pulse it is asked for, for tests.
#include <string>
#include <vector>

#include "platform/sdk/HapticsDevice.h"

class RecordingHaptics final : public HapticsDevice {
 public:
  /// "light", "medium", "heavy", "success" or "failure", in call order.
  std::vector<std::string> pulses;

  void LightImpact() override { pulses.push_back("light"); }
  void MediumImpact() override { pulses.push_back("medium"); }
  void HeavyImpact() override { pulses.push_back("heavy"); }
  void SuccessPulse() override { pulses.push_back("success"); }
  void FailurePulse() override { pulses.push_back("failure"); }
};
