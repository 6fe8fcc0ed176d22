#include "platform/app/ErrorBox.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {
ErrorBox::StandIn& Current() {
  static ErrorBox::StandIn standIn;
  return standIn;
}
}  // namespace

bool ErrorBox::Show(const std::string& text) {
  if (Current()) {
    Current()(kTitle, text);
    return true;
  }
#if defined(__EMSCRIPTEN__)
  // A page shows it over the game, where a phone's player sees it and nothing blocks.
  EM_ASM({ Module.runawayShowError(UTF8ToString($0)); }, text.c_str());
  return true;
#endif
  // SDL shows this box before or without SDL_Init, and without a GL context.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), nullptr) == 0;
}

void ErrorBox::SetStandIn(StandIn standIn) { Current() = std::move(standIn); }
