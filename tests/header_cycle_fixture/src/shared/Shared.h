#pragma once
// Breaks the rule for shared types: it includes a game folder.
#include "up/Up.h"
