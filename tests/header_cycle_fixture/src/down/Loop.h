#pragma once
// Closes the circle.
#include "up/Up.h"
