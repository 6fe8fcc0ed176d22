/*
 * Runs callbacks later, either as a wall-clock step behind a handle or as coroutines that wait on
 * game time.
 */
#include "framework/Timer.h"

namespace TavoSDK {

std::shared_ptr<TavoCoroutine> Timer::RunAfter(float duration, std::function<void()> action) {
  if (!Application::isPlaying()) return nullptr;
  auto handle = TavoCoroutine::Create(duration);
  handle->Run(std::move(action));
  return handle;
}

void Timer::Destroy(const std::shared_ptr<TavoCoroutine>& handle) { handle->Stop(); }

Routine Timer::TimeSteps(float totalTime, float stepTime, std::function<void()> onStart, std::function<void(float)> onUpdate,
                         std::function<void()> onComplete) {
  float elapsed = 0.0f;
  if (onStart) onStart();
  // Written as "not above" so that a NaN ends the routine.
  while (elapsed <= totalTime) {
    // The step is added before the callback, so the last value can pass the total: totalTime 1 and
    // stepTime 0.5 give onUpdate 0.5, 1 and 1.5, and onComplete comes after 1.5 seconds.
    elapsed += stepTime;
    if (onUpdate) onUpdate(elapsed);
    co_await Seconds{stepTime};
  }
  if (onComplete) onComplete();
}

Routine Timer::TimeSteps(float totalTime, std::function<void()> onComplete) {
  co_await Seconds{totalTime};
  if (onComplete) onComplete();
}

Routine Timer::TimeSteps(float totalTime, std::function<void(int)> onComplete, int data) {
  co_await Seconds{totalTime};
  if (onComplete) onComplete(data);
}

}  // namespace TavoSDK
