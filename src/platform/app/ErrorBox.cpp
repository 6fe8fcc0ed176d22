#include "platform/app/ErrorBox.h"

#include <SDL.h>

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
  // SDL shows this box before or without SDL_Init, and without a GL context.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), nullptr) == 0;
}

void ErrorBox::SetStandIn(StandIn standIn) { Current() = std::move(standIn); }
