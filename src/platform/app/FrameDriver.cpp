/*
 * Passes input, focus, pauses, stalls and quitting on to the engine, and counts the steps and
 * frames it runs. A scripted stall makes a round trip: PumpScript adds it up, the application's
 * loop takes it with TakeScriptStall, and Stalled tells the game when the clock has dropped that
 * time. The input source is shared by every driver, while the counters belong to one.
 */
#include "platform/app/FrameDriver.h"

#include <chrono>
#include <cstdio>

#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"

FrameDriver::FrameDriver(Engine& engine, std::optional<InputScript> script, int stepLimit)
    : engine_(engine), script_(std::move(script)), stepLimit_(stepLimit) {}

std::function<void()>& FrameDriver::InputSource() {
  static std::function<void()> source;
  return source;
}

void FrameDriver::SetInputSource(std::function<void()> source) { InputSource() = std::move(source); }

void FrameDriver::PumpScript(double unscaledTime) {
  if (script_) {
    for (const auto& e : script_->ApplyDue(unscaledTime)) {
      switch (e.kind) {
        case InputEvent::Kind::Focus: SetFocus(e.flag); break;
        case InputEvent::Kind::Pause:
          // SetFocus notes its own event; a pause has to be noted here or the recording would lack
          // it.
          InputRecorder::Note(e);
          engine_.SendApplicationPause(e.flag);
          break;
        // Stalls that fall due before the next take add up: 0.5 s and 1 s become 1.5 s.
        case InputEvent::Kind::Stall: scriptStall_ += e.seconds; break;
        case InputEvent::Kind::Quit: Application::Quit(); break;
        default: break;
      }
    }
  }
  if (InputSource()) InputSource()();
  InputRecorder::Stamp(unscaledTime);
}

void FrameDriver::SetFocus(bool focused) {
  // Focus starts as true, so repeats and a first true are neither recorded nor sent.
  if (focused == focused_) return;
  focused_ = focused;
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.flag = focused;
  InputRecorder::Note(e);
  engine_.SendApplicationFocus(focused);
}

void FrameDriver::Step() {
  const auto start = std::chrono::steady_clock::now();
  engine_.Step(kStepSeconds);
  const auto end = std::chrono::steady_clock::now();
  RunReport::AddFrameCost(std::chrono::duration<double, std::milli>(end - start).count());
  ++stepsRun_;
}

void FrameDriver::Draw(float alpha) {
  engine_.Render(alpha);
  ++framesDrawn_;
}

double FrameDriver::TakeScriptStall() {
  const double stall = scriptStall_;
  scriptStall_ = 0.0;
  return stall;
}

void FrameDriver::Stalled(double seconds) {
  ++stalls_;
  // Found before the next step: a replay's stall, taken at the step before, comes back here.
  InputEvent e;
  e.kind = InputEvent::Kind::Stall;
  e.seconds = seconds;
  InputRecorder::NoteAtLastStep(e);
  char text[96];
  std::snprintf(text, sizeof text, "The game stood still for %.1f s: paused rather than played on", seconds);
  Log::Info(text);
  engine_.SendApplicationPause(true);
  engine_.SendApplicationPause(false);
}

bool FrameDriver::Finished() const {
  // A limit of 0 or less never ends the run.
  return Application::quitRequested || (stepLimit_ > 0 && stepsRun_ >= stepLimit_);
}

void FrameDriver::Quit(const std::string& reason) {
  // The first reason stays; later calls change nothing.
  if (quitSent_) return;
  quitSent_ = true;
  exitReason_ = reason;
  engine_.SendApplicationQuit();
}
