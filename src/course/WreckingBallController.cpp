/*
 * Starts the swing on animator layer 0 at the set speed; an animStartValue of 0.5 begins halfway
 * through the clip.
 */
#include "course/WreckingBallController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void WreckingBallController::Start() {
  animator = GetComponent<Animator>();
  animator->speed = animationspeed;
  animator->Play("Action", 0, animStartValue);
}
