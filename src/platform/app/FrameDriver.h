#pragma once
// What every application does around a step and a frame: feed the input script, pass focus,
// pause, stalls and quit on to the game, honour the step limit, and time the simulation.
#include <functional>
#include <optional>
#include <string>

#include "platform/app/StepClock.h"
#include "platform/input/InputScript.h"

class Engine;

class FrameDriver {
 public:
  /// The game time of one step [Units: s], as a float: the value every step has always had.
  static constexpr float kStepSeconds = static_cast<float>(StepClock::kStepSeconds);

  FrameDriver(Engine& engine, std::optional<InputScript> script, int stepLimit);

  /// Input for the step that starts at `unscaledTime`: script events applied, then the input
  /// source's events.
  void PumpScript(double unscaledTime);
  /// A program that feeds input like a player (the autoplay bot), asked once per step after
  /// the script; empty for none.
  static void SetInputSource(std::function<void()> source);
  /// Runs one simulation step and records its cost [Units: ms of wall-clock time].
  void Step();
  /// Draws a frame `alpha` of a step past the last one.
  void Draw(float alpha);
  /// A stall the script asked for since the last call [Units: s]; 0 for none.
  double TakeScriptStall();
  /// The machine stalled for `seconds` between two frames and the time was dropped: the game
  /// hears that it was paused and resumed, as a phone's app does after the system stopped it.
  void Stalled(double seconds);
  /// Sends OnApplicationFocus and, on mobile-like platforms, the matching pause.
  void SetFocus(bool focused);
  /// True once the step limit is reached or the game or the script asked to quit.
  bool Finished() const;
  /// Sends OnApplicationQuit once.
  void Quit(const std::string& reason);
  const std::string& exitReason() const { return exitReason_; }
  int stepsRun() const { return stepsRun_; }
  int framesDrawn() const { return framesDrawn_; }
  int stalls() const { return stalls_; }
  bool focused() const { return focused_; }

 private:
  Engine& engine_;
  std::optional<InputScript> script_;
  int stepLimit_;
  int stepsRun_ = 0;
  int framesDrawn_ = 0;
  int stalls_ = 0;
  double scriptStall_ = 0.0;
  bool focused_ = true;
  bool quitSent_ = false;
  std::string exitReason_;
  static std::function<void()>& InputSource();
};
