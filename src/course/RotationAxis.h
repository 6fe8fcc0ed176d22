#pragma once
// The local axis a rotating trap turns about.
#include <cstdint>

enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };
