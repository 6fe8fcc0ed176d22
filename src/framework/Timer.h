#pragma once
// Acting later: timed steps on the wall clock (RunAfter) and frame routines on game time
// (TimeSteps, started by the caller on one of its behaviours). Null callbacks are skipped.
#include <functional>
#include <memory>

#include "framework/TavoCoroutine.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace TavoSDK {

class Timer {
 public:
  /// A started timed step of `duration` seconds [Limit: >= 0]; nullptr, with nothing started,
  /// while the game is not running.
  static std::shared_ptr<TavoCoroutine> RunAfter(float duration, std::function<void()> action);
  template <class T>
  static std::shared_ptr<TavoCoroutine> RunAfter(float duration, std::function<void(T)> action, T value) {
    if (!Application::isPlaying()) return nullptr;
    auto handle = TavoCoroutine::Create(duration);
    handle->Run(std::move(action), std::move(value));
    return handle;
  }
  /// Stops the step. [Limit: handle not null]
  static void Destroy(const std::shared_ptr<TavoCoroutine>& handle);

  /// Calls onStart, then onUpdate with the elapsed seconds every `stepTime` seconds of game time
  /// while the elapsed time (before the step is added) is not above `totalTime`, then onComplete.
  static Routine TimeSteps(float totalTime, float stepTime, std::function<void()> onStart, std::function<void(float)> onUpdate,
                           std::function<void()> onComplete);
  /// Waits `totalTime` seconds of game time, then calls onComplete.
  static Routine TimeSteps(float totalTime, std::function<void()> onComplete);
  static Routine TimeSteps(float totalTime, std::function<void(int)> onComplete, int data);
  template <class T>
  static Routine TimeSteps(float totalTime, std::function<void(T)> onComplete, T data) {
    co_await Seconds{totalTime};
    if (onComplete) onComplete(data);
  }
};

}  // namespace TavoSDK
