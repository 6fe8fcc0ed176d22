#pragma once
// The record a caller fills to start a tween through TavoTween. T is the type of the value
// handed to the callbacks. Fields that have a default must keep a value: TavoTween reports an
// emptied one as missing and starts nothing.
#include <functional>
#include <optional>
#include <string>

#include "framework/EaseType.h"
#include "platform/core/Math.h"

namespace TavoSDK {

template <class T>
class TweenParams {
 public:
  /// Target position, scale or Euler rotation [Units: world or local units, degrees].
  std::optional<Vector3> toVector3;
  /// Applied to the object at once, before the tween starts.
  std::optional<Vector3> fromVector3;
  /// Target of a move of a UI element.
  std::optional<Vector2> toVector2;
  /// Start position applied at once (moves only).
  std::optional<Vector2> fromVector2;
  /// The object is a UI element, moved by its anchored position.
  std::optional<bool> isRectTransform = false;
  /// Per-axis targets, used when no target vector is given.
  std::optional<float> x;
  std::optional<float> y;
  std::optional<float> z;
  /// Length of the tween [Units: s of game time] [Limit: >= 0].
  std::optional<float> time = 1.0f;
  /// Wait before the tween starts [Units: s] [Limit: >= 0]; may be emptied only when there is no
  /// onComplete.
  std::optional<float> delay = 0.0f;
  /// Work in the parent's space instead of the world's.
  std::optional<bool> isLocal = false;
  /// Stop the object's tweens first, sparing protected ones.
  std::optional<bool> stopPreviousTweens = false;
  /// Stop all of the object's tweens first.
  std::optional<bool> forceStopPreviousTweens = false;
  /// Protects this tween from non-forced stops.
  std::optional<bool> cannotStopFromOutside = false;
  /// Read by no operation.
  std::optional<Color> color;
  /// The curve; an emptied one is the library's default, linear.
  std::optional<EaseType> easeType = EaseType::Linear;
  /// Called when the tween has ended (wall-clock time + delay + 0.01 s after the call).
  std::function<void(T)> onComplete;
  /// Called when the tween starts, after the delay (wall clock).
  std::function<void(T)> onStart;
  /// Passed to both callbacks.
  T onCompleteParams{};
  /// Written by every tween call: the id given to the tween.
  std::string id;
};

}  // namespace TavoSDK
