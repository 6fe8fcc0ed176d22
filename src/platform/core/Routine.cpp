/*
 * Turns each awaited wait into a kind and an absolute deadline in the shared wait record, and
 * resumes whichever coroutine suspended last.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

Routine::promise_type::WaitAwaiter<NextFrame> Routine::promise_type::await_transform(NextFrame) {
  return {this, RoutineWait::Kind::NextFrame, 0.0};
}

Routine::promise_type::WaitAwaiter<Seconds> Routine::promise_type::await_transform(Seconds s) {
  return {this, RoutineWait::Kind::GameTime, Time::time + s.seconds};
}

Routine::promise_type::WaitAwaiter<RealSeconds> Routine::promise_type::await_transform(RealSeconds s) {
  return {this, RoutineWait::Kind::RealTime, Time::unscaledTime + s.seconds};
}

void Routine::Resume() {
  if (!handle_ || done()) return;
  auto& w = *handle_.promise().wait;
  coro::coroutine_handle<> next = w.leaf ? w.leaf : coro::coroutine_handle<>(handle_);
  // Cleared before resuming, because the coroutine writes its next wait into this same record
  // while it runs.
  w.kind = RoutineWait::Kind::None;
  w.leaf = nullptr;
  next.resume();
}
