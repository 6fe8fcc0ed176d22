#include "ui/StageTurntable.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void StageTurntable::Update() {
  // Unscaled: the wardrobe opens between runs, whatever the game's time scale was left at.
  elapsed_ = std::fmod(elapsed_ + Time::unscaledDeltaTime, periodSeconds);
  const float phase = elapsed_ / periodSeconds * 2.0f * Mathf::PI;
  transform()->SetLocalEulerAngles({0.0f, centreYaw + swingDegrees * std::sin(phase), 0.0f});
}
