#pragma once
// Cancellation sources and tokens, shared between the main thread and the timer thread.
#include <atomic>
#include <memory>

class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return state_ && state_->cancelled.load(); }
  /// A token no source can cancel.
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  struct State {
    std::atomic<bool> cancelled{false};
  };
  explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}
  /// Cancels for good; cancelling twice is harmless. Pending delays end promptly.
  void Cancel();
  bool IsCancellationRequested() const { return state_->cancelled.load(); }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<CancellationToken::State> state_;
};
