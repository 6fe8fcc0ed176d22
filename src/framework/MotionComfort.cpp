#include "framework/MotionComfort.h"

#include "platform/core/Settings.h"

namespace {
constexpr const char* kSetting = "access.reducedMotion";
}  // namespace

bool MotionComfort::Reduced() { return Settings::GetBool(kSetting, false); }

void MotionComfort::SetReduced(bool reduced) {
  Settings::Set(kSetting, reduced);
  Settings::Save();
}

// A quarter of each burst still shows that something happened, without filling the view.
int MotionComfort::BurstCount(int count) { return Reduced() && count > 0 ? (count + 3) / 4 : count; }
