#pragma once
// The trap kinds of a layout.
#include <cstdint>

enum class TrapType : int32_t {
  Rotator = 0,
  RotatorH = 1,
  Door1 = 2,
  Door2 = 3,
  Gyotin = 4,
  GyotinDouble = 5,
  WreckingBall = 6,
};
