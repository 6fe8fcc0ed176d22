#pragma once
// Opens the HUD's settings between levels, as a curious player does: turns the haptics and
// the sound off and on again, then closes the panel, so every setting ends as it was.
#include <cstddef>
#include <vector>

#include "autoplay/ButtonTap.h"

class GameObject;

class SettingsPlayer {
 public:
  /// Between two taps; longer than the panel's opening [Units: s of game time].
  static constexpr double kStepSeconds = 0.5;

  /// Taps the settings button now.
  void Begin();
  /// One frame of input; true once the panel is closed again.
  bool Pump();

 private:
  std::vector<GameObject*> steps_;
  size_t next_ = 0;
  double lastTapAt_ = 0.0;
  ButtonTap tap_;
};
