/*
 * Runs a callback after a cancellable delay and reports how the step ended. Run goes through
 * TimeStepsWithNoParams, which attaches the failure reporter, to RunTimeStepsTaskWithNoParams,
 * which either acts at once or starts the delay; both ways end in Act. Each path hands one Outcome
 * to the handler, and the steps of a handle share one cancellation source.
 */
#include "framework/TavoCoroutine.h"

#include <cmath>
#include <exception>

#include "platform/core/Delay.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorkQueue.h"

namespace TavoSDK {

// token_ is declared before source_ and so is initialised first; it can take its token only here,
// once source_ exists.
TavoCoroutine::TavoCoroutine(float duration) : _duration(duration) { token_ = source_.Token(); }

std::shared_ptr<TavoCoroutine> TavoCoroutine::Create(float duration) {
  // Not make_shared: the constructor is private.
  return std::shared_ptr<TavoCoroutine>(new TavoCoroutine(duration));
}

void TavoCoroutine::Run(std::function<void()> action) { TimeStepsWithNoParams(std::move(action)); }

void TavoCoroutine::Stop() { source_.Cancel(); }

// The cut applies to the float's real value: 0.29f lies just under 0.29, so it gives 289 ms, not
// 290.
double TavoCoroutine::ToWholeMilliseconds(float seconds) { return std::trunc(static_cast<double>(seconds) * 1000.0); }

void TavoCoroutine::TimeStepsWithNoParams(std::function<void()> action) {
  RunTimeStepsTaskWithNoParams(std::move(action), ReportFailure());
}

TavoCoroutine::OutcomeHandler TavoCoroutine::ReportFailure() {
  return [](const Outcome& outcome) {
    if (outcome.kind != Outcome::Kind::Failed) return;
    // Only the error text is captured, by copy, because outcome is a reference that need not
    // outlive this call.
    WorkQueue::Main().Post([error = outcome.error] { Log::Error("Unhandled error in a timed step: " + error); });
  };
}

void TavoCoroutine::Act(const std::function<void()>& action, const OutcomeHandler& done) {
  // Play mode is tested again here because it may have ended while the step was waiting.
  if (!action || !Application::isPlaying()) {
    done({Outcome::Kind::Skipped, {}});
    return;
  }
  try {
    action();
  } catch (const std::exception& e) {
    done({Outcome::Kind::Failed, e.what()});
    return;
  }
  done({Outcome::Kind::Done, {}});
}

void TavoCoroutine::RunTimeStepsTaskWithNoParams(std::function<void()> action, OutcomeHandler done) {
  if (token_.IsCancellationRequested() || !Application::isPlaying() || source_.IsCancellationRequested()) {
    done({Outcome::Kind::Skipped, {}});
    return;
  }
  double ms = ToWholeMilliseconds(_duration);
  // No delay is started for a zero wait, so the action runs inside the caller's own call to Run.
  if (ms == 0.0) {
    Act(action, done);
    return;
  }
  // The step keeps its handle alive until the continuation has run.
  auto self = shared_from_this();
  Delay::Start(ms / 1000.0, token_,
               [self, action = std::move(action), done = std::move(done), duration = _duration](DelayResult result) {
                 switch (result) {
                   case DelayResult::Completed: Act(action, done); break;
                   case DelayResult::Cancelled: done({Outcome::Kind::Skipped, {}}); break;
                   case DelayResult::Rejected:
                     done({Outcome::Kind::Failed, "the delay rejected a duration of " + std::to_string(duration) + " s"});
                     break;
                 }
               });
}

}  // namespace TavoSDK
