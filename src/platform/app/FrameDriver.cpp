/*
 * Sits between an application's loop and the engine. The loop calls Frame until Finished, then
 * Quit, while PumpScript supplies input and turns scripted focus, pause and quit events into
 * engine or application calls. The input source is static, so all drivers share it.
 */
#include "platform/app/FrameDriver.h"

#include <chrono>

#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

FrameDriver::FrameDriver(Engine& engine, std::optional<InputScript> script, int frameLimit)
    : engine_(engine), script_(std::move(script)), frameLimit_(frameLimit) {}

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
        case InputEvent::Kind::Pause: engine_.SendApplicationPause(e.flag); break;
        case InputEvent::Kind::Quit: Application::Quit(); break;
        default: break;
      }
    }
  }
  // Tested first because calling an empty std::function throws.
  if (InputSource()) InputSource()();
}

void FrameDriver::SetFocus(bool focused) {
  // Repeats are dropped; as a driver starts out focused, a first "focused" event sends nothing.
  if (focused == focused_) return;
  focused_ = focused;
  engine_.SendApplicationFocus(focused);
}

void FrameDriver::Frame(float delta) {
  auto start = std::chrono::steady_clock::now();
  engine_.RunFrame(delta);
  auto end = std::chrono::steady_clock::now();
  RunReport::AddFrameCost(std::chrono::duration<double, std::milli>(end - start).count());
  ++framesRun_;
}

bool FrameDriver::Finished() const {
  return Application::quitRequested || (frameLimit_ > 0 && framesRun_ >= frameLimit_);
}

void FrameDriver::Quit(const std::string& reason) {
  if (quitSent_) return;
  // Set before the engine is told, so a nested call returns at once and the first reason stays.
  quitSent_ = true;
  exitReason_ = reason;
  engine_.SendApplicationQuit();
}
