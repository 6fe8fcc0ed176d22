#pragma once
// Frame routines: C++20 coroutines that wait for the next frame or for seconds of game or real
// time. A routine may also co_await another Routine, which runs to its end first.
//
//   Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetEnabled(!img->enabled()); co_await Seconds{0.2f}; }
//   }
#include <cstdint>
#include <exception>
#include <memory>

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// The browser toolchain's C++ library has coroutines only in std::experimental; the compiler
// takes either.
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

/// Waits until the next frame's routine phase.
struct NextFrame {};
/// Waits this many seconds of game time (stops while the time scale is 0).
struct Seconds {
  float seconds;
};
/// Waits this many seconds of unscaled time.
struct RealSeconds {
  float seconds;
};

/// What a running routine waits for; shared by a routine and the routines it awaits.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime };
  Kind kind = Kind::None;
  double until = 0.0;
  coro::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  bool finished = false;
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineWait> wait = std::make_shared<RoutineWait>();
    coro::coroutine_handle<> continuation;  // the routine that awaits this one

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        p.wait->finished = true;
        p.wait->leaf = nullptr;
        return coro::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    template <class W>
    struct WaitAwaiter {
      promise_type* self;
      RoutineWait::Kind kind;
      double until;
      bool await_ready() const noexcept { return false; }
      void await_suspend(coro::coroutine_handle<> h) const noexcept {
        self->wait->kind = kind;
        self->wait->until = until;
        self->wait->leaf = h;
      }
      void await_resume() const noexcept {}
    };
    WaitAwaiter<NextFrame> await_transform(NextFrame);
    WaitAwaiter<Seconds> await_transform(Seconds s);
    WaitAwaiter<RealSeconds> await_transform(RealSeconds s);

    struct SubAwaiter;
    SubAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  ~Routine() { Release(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.promise().wait->finished; }
  /// Resumes the innermost waiting coroutine (or starts the routine). Engine use.
  void Resume();
  const RoutineWait& wait() const { return *handle_.promise().wait; }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  coro::coroutine_handle<promise_type> handle_;
};

struct Routine::promise_type::SubAwaiter {
  Routine child;
  promise_type* parent;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    auto& cp = child.handle_.promise();
    cp.wait = parent->wait;
    cp.continuation = h;
    return child.handle_;
  }
  void await_resume() const noexcept {}
};

inline Routine::promise_type::SubAwaiter Routine::promise_type::await_transform(Routine child) {
  return SubAwaiter{std::move(child), this};
}

/// Identifies a started routine; a default handle names none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
