#pragma once
// Runs the game without a window: one step of 1/60 s a frame, so every run of the same input is
// the same run. With --fps or --frame-jitter it plays as a display of that rate would, frames
// of their own length turned into steps by the step clock: the run must still be the same.
#include <optional>

#include "platform/app/AppOptions.h"
#include "platform/input/InputScript.h"

class Engine;

class HeadlessApplication {
 public:
  explicit HeadlessApplication(const AppOptions& options) : options_(options) {}
  /// Runs until the frame limit, a quit, or the game's failure (Application::Fail); fills the
  /// run report. Returns the exit reason.
  std::string Run(Engine& engine, std::optional<InputScript> script);

 private:
  AppOptions options_;
};
