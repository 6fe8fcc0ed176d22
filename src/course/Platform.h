#pragma once
// A course tile's reaction zone: when the runner or the swelling bomb touches it, the tile's
// animation controller plays its reaction in the style of the selected platform theme.
#include "platform/core/Behaviour.h"

class Animator;

class Platform : public Behaviour {
 public:
  /// The tile's controller: int "ThemeID" picks the theme's reaction, bool "Action" plays it.
  Animator* animator = nullptr;

  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;
};
