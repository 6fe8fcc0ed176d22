#pragma once
// Marks a trap of the scene being authored with its kind, for the layout capture.
#include "platform/core/Behaviour.h"
#include "shared/TrapType.h"

class TrapTypeDef : public Behaviour {
 public:
  TrapType Traptype = TrapType::WreckingBall;
};
