#pragma once
// Scenery: a group of clouds and the animation controllers that drift them.
#include <vector>

#include "platform/core/Behaviour.h"

class Animator;

class CloudController : public Behaviour {
 public:
  std::vector<Animator*> animators;
};
