#include "platform/app/HeadlessApplication.h"

#include <csignal>
#include <cstdio>

#include "platform/app/FrameDriver.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }
}  // namespace

std::string HeadlessApplication::Run(Engine& engine, std::optional<InputScript> script) {
  g_interrupted = 0;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  FrameDriver driver(engine, std::move(script), options_.frames);
  engine.SetEventPump([&driver] {
    Input::BeginFrame();
    driver.PumpScript(Time::unscaledTime);
  });
  // A game that cannot go on would wait for ever for a level nobody can load.
  while (!driver.Finished() && !g_interrupted && Application::failure.empty()) {
    Time::realtimeSinceStartup = Time::unscaledTime;
    driver.Frame(kFrameTime);
  }
  const bool failed = !Application::failure.empty();
  if (failed) std::fprintf(stderr, "runaway: %s\n", Application::failure.c_str());
  std::string reason = g_interrupted ? "signal" : failed ? "failed" : Application::quitRequested ? "quit" : "frames";
  driver.Quit(reason);
  engine.SetEventPump(nullptr);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);

  auto& report = RunReport::Data();
  report["frames"] = driver.framesRun();
  report["gameTime"] = Time::time;
  report["unscaledTime"] = Time::unscaledTime;
  report["exitReason"] = reason;
  report["headless"] = true;
  return reason;
}
