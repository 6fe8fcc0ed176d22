#pragma once
// Hides other objects while its own object is shown, and shows again those it hid when its
// object hides: a screen drawn in 3D under the UI (the chest room's stage) needs the panels
// it opens over out of the way, as they would draw over it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

class CoverWhileShown : public Behaviour {
 public:
  std::vector<Ref<GameObject>> covered;

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Those this cover hid, to be shown again.
  std::vector<Ref<GameObject>> hidden_;
};
