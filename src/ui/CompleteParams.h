#pragma once
// What each tween callback of a flying coin piece receives.
#include "platform/core/Math.h"

class GameObject;
class Text;

struct CompleteParams {
  /// The piece.
  GameObject* go = nullptr;
  /// The caller's text (callers give none); not read.
  Text* GoldText = nullptr;
  /// End of the flight [Units: world, which for a screen canvas is screen pixels].
  Vector3 targetPos;
  /// The last piece of the payment; not read.
  bool isLast = false;
  /// The payment divided by the number of pieces [Units: coins].
  float difference = 0.0f;
};
