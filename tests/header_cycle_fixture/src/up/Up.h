#pragma once
// Breaks the layers: up includes down, and down/Loop.h includes up.
#include "down/Down.h"
struct Up : Down {};
