#pragma once
// Runs the game without a window: a fixed frame time of 1/60 s, so every run of the same
// input is the same run.
#include <optional>

#include "platform/app/AppOptions.h"
#include "platform/input/InputScript.h"

class Engine;

class HeadlessApplication {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessApplication(const AppOptions& options) : options_(options) {}
  /// Runs until the frame limit, a quit, or the game's failure (Application::Fail); fills the
  /// run report. Returns the exit reason.
  std::string Run(Engine& engine, std::optional<InputScript> script);

 private:
  AppOptions options_;
};
