/*
 * Passes the pulse length to the browser through inline JavaScript.
 */
#include "platform/sdk/VibrationHaptics.h"

#include <emscripten.h>

void VibrationHaptics::Vibrate(uint32_t ms) {
  EM_ASM({
    if (navigator.vibrate) navigator.vibrate($0);
  }, static_cast<int>(ms));
}
