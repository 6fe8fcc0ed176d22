#pragma once
// A ball swung by its own animation controller's state "Action", started on the first frame at
// a set phase and speed. Its hit zone is a TrapColliderHit on the ball.
#include "platform/core/Behaviour.h"
#include "shared/CapturableWreckingBall.h"

class Animator;

class WreckingBallController : public Behaviour, public CapturableWreckingBall {
 public:
  /// Phase at which the swing starts [Units: normalised clip time, 0..1].
  float animStartValue = 0.0f;
  /// Swing speed multiplier [Limit: >= 0].
  float animationspeed = 1.5f;

  float GetanimStartValue() const override { return animStartValue; }
  void SetanimStartValue(float value) { animStartValue = value; }
  float Getanimationspeed() const { return animationspeed; }
  void Setanimationspeed(float value) { animationspeed = value; }
  float GetAnimationSpeed() const override { return animationspeed; }

  void Start() override;

 private:
  /// The ball's own animation controller, taken on the first frame.
  Animator* animator = nullptr;
};
