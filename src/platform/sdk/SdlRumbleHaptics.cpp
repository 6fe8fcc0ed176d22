/*
 * Finds a controller on demand: every pulse goes through Open, which starts the SDL subsystem
 * once, reuses the held pad while it stays attached, and otherwise searches the devices again.
 */
#include "platform/sdk/SdlRumbleHaptics.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

SdlRumbleHaptics::~SdlRumbleHaptics() {
  // The pad is closed first, while the subsystem it came from is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleHaptics::HasController() { return Open(); }

bool SdlRumbleHaptics::Open() {
  if (!subsystemUp_) {
    // A failed start is remembered and not tried again by this object.
    if (subsystemFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      // Logged once: a machine without controller support simply has no haptics.
      subsystemFailed_ = true;
      Log::Warning(std::string("Haptics: no game controller support (") + SDL_GetError() + ")");
      return false;
    }
    subsystemUp_ = true;
  }
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Lets SDL notice devices that came or went before they are counted.
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    if (SDL_GameControllerHasRumble(pad)) {
      controller_ = pad;
      return true;
    }
    SDL_GameControllerClose(pad);
  }
  return false;
}

void SdlRumbleHaptics::Rumble(uint16_t low, uint16_t high, uint32_t ms) {
  if (Open()) SDL_GameControllerRumble(controller_, low, high, ms);
}
