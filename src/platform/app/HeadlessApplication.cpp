#include "platform/app/HeadlessApplication.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "platform/app/FrameDriver.h"
#include "platform/app/FramePacing.h"
#include "platform/app/StepClock.h"
#include "platform/app/RunReport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
// A handler may do little more than set a flag of this type; the loop polls it between frames.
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
  // The recording takes one step's worth of the mix after each step, as a device would. It
  // keeps one channel: the mix puts every sound in the middle.
  AudioSystem* audio = options_.audioOut.empty() ? nullptr : engine.FindSystem<AudioSystem>();
  std::vector<float> recording;
  std::vector<float> mixed;
  const int mixFrames = audio ? static_cast<int>(std::lround(audio->mixer().sampleRate() * StepClock::kStepSeconds)) : 0;
  // Without pacing every frame is one step; with it, a display of its own rate is simulated.
  FramePacing pacing(options_.fps, options_.frameJitter, options_.seed.value_or(0));
  StepClock clock;
  double displayTime = 0.0;
  // A game that cannot go on would wait for ever for a level nobody can load.
  auto goesOn = [&] { return !driver.Finished() && !g_interrupted && Application::failure.empty(); };
  while (goesOn()) {
    const double stall = driver.TakeScriptStall();
    const double frame = pacing.paced() ? pacing.Next() : StepClock::kStepSeconds;
    StepClock::Plan plan = clock.Advance(frame + stall, stall);
    if (!pacing.paced() && !plan.stalled) plan.steps = 1;
    displayTime += frame + stall;
    if (plan.stalled) driver.Stalled(stall);
    for (int i = 0; i < plan.steps && goesOn(); ++i) {
      Time::realtimeSinceStartup = std::max(0.0, displayTime - clock.StepEndBeforeFrame(plan, i) - StepClock::kStepSeconds);
      driver.Step();
      if (audio) {
        mixed.resize(2 * static_cast<size_t>(mixFrames));
        audio->mixer().Mix(mixed.data(), mixFrames);
        for (size_t j = 0; j < mixed.size(); j += 2) recording.push_back(mixed[j]);
      }
    }
  }
  if (audio) {
    std::string error;
    if (WavFile::Write(options_.audioOut, recording, 1, audio->mixer().sampleRate(), error)) {
      Log::Info("Recording written to " + options_.audioOut);
    } else {
      Application::Fail(error);
    }
  }
  const bool failed = !Application::failure.empty();
  if (failed) std::fprintf(stderr, "runaway: %s\n", Application::failure.c_str());
  std::string reason = g_interrupted ? "signal" : failed ? "failed" : Application::quitRequested ? "quit" : "frames";
  driver.Quit(reason);
  engine.SetEventPump(nullptr);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);

  auto& report = RunReport::Data();
  report["frames"] = driver.stepsRun();
  report["stalls"] = driver.stalls();
  report["gameTime"] = Time::time;
  report["unscaledTime"] = Time::unscaledTime;
  report["exitReason"] = reason;
  report["headless"] = true;
  return reason;
}
