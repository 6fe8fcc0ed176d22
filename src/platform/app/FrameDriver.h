#pragma once
// What every application does around a frame: feed the input script, pass focus, pause and
// quit on to the game, honour the frame limit, and time the simulation.
#include <functional>
#include <optional>
#include <string>

#include "platform/input/InputScript.h"

class Engine;

class FrameDriver {
 public:
  FrameDriver(Engine& engine, std::optional<InputScript> script, int frameLimit);

  /// Input for the frame that starts at `unscaledTime`: edges reset, script events applied,
  /// then the input source's events.
  void PumpScript(double unscaledTime);
  /// A program that feeds input like a player (the autoplay bot), asked once per frame after
  /// the script; empty for none.
  static void SetInputSource(std::function<void()> source);
  /// Runs one frame of `delta` seconds and records its cost.
  void Frame(float delta);
  /// Sends OnApplicationFocus and, on mobile-like platforms, the matching pause.
  void SetFocus(bool focused);
  /// True once the frame limit is reached or the game or the script asked to quit.
  bool Finished() const;
  /// Sends OnApplicationQuit once.
  void Quit(const std::string& reason);
  const std::string& exitReason() const { return exitReason_; }
  int framesRun() const { return framesRun_; }
  bool focused() const { return focused_; }

 private:
  Engine& engine_;
  std::optional<InputScript> script_;
  int frameLimit_;
  int framesRun_ = 0;
  bool focused_ = true;
  bool quitSent_ = false;
  std::string exitReason_;
  static std::function<void()>& InputSource();
};
