#pragma once
// A timed step: one cancellable wall-clock wait off the main thread, then one callback on the
// main thread. Keep the handle to Stop it; one Stop ends every Run of the handle. Handles are
// made only by Create (or Timer::RunAfter) inside a std::shared_ptr, and cannot be copied, so
// a waiting step can always keep its own handle alive.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Cancellation.h"

namespace TavoSDK {

class TavoCoroutine : public std::enable_shared_from_this<TavoCoroutine> {
 public:
  /// A handle whose steps wait `duration` [Units: s] [Limit: >= 0].
  static std::shared_ptr<TavoCoroutine> Create(float duration);
  TavoCoroutine(const TavoCoroutine&) = delete;
  TavoCoroutine& operator=(const TavoCoroutine&) = delete;

  /// Runs `action` after the duration unless stopped first. A wait shorter than a millisecond
  /// runs it before returning.
  void Run(std::function<void()> action);
  template <class T>
  void Run(std::function<void(T)> action, T value) {
    TimeStepsWithParams(std::move(action), std::move(value));
  }
  /// Cancels for good: pending and later Runs of this handle never act.
  void Stop();

  /// A duration as the platform delay counts it [Units: ms], cut towards zero.
  static double ToWholeMilliseconds(float seconds);

 private:
  explicit TavoCoroutine(float duration);

  /// How an inner step ended; `error` says why when it failed.
  struct Outcome {
    enum class Kind { Done, Skipped, Failed } kind;
    std::string error;
  };
  using OutcomeHandler = std::function<void(const Outcome&)>;

  // Fire-and-forget: a failure reaches the engine's log through the main thread's queue.
  void TimeStepsWithNoParams(std::function<void()> action);
  template <class T>
  void TimeStepsWithParams(std::function<void(T)> action, T value) {
    RunTimeStepsTaskWithParams(std::move(action), std::move(value), ReportFailure());
  }
  // The steps whose outcome can be observed.
  void RunTimeStepsTaskWithNoParams(std::function<void()> action, OutcomeHandler done);
  template <class T>
  void RunTimeStepsTaskWithParams(std::function<void(T)> action, T value, OutcomeHandler done) {
    std::function<void()> bound;
    if (action) bound = [action = std::move(action), value = std::move(value)] { action(value); };
    RunTimeStepsTaskWithNoParams(std::move(bound), std::move(done));
  }
  static OutcomeHandler ReportFailure();
  static void Act(const std::function<void()>& action, const OutcomeHandler& done);

  CancellationToken token_;
  CancellationSource source_;
  float _duration;
};

}  // namespace TavoSDK
