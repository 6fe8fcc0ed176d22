#pragma once
// What the layout capture reads of a wrecking ball. The wrecking-ball component implements this.
class CapturableWreckingBall {
 public:
  virtual ~CapturableWreckingBall() = default;
  /// Where its swing starts [Range: 0..1 of the swing clip].
  virtual float GetanimStartValue() const = 0;
  /// Playback speed of the swing [1 = authored speed].
  virtual float GetAnimationSpeed() const = 0;
};
