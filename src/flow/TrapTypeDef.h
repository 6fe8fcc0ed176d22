#pragma once
// Marks a trap of the scene being authored with its kind, for the layout capture.
#include "flow/TrapType.h"
#include "platform/core/Behaviour.h"

class TrapTypeDef : public Behaviour {
 public:
  TrapType Traptype = TrapType::WreckingBall;
};
