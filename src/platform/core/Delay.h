#pragma once
// An asynchronous wall-clock delay bound to a cancellation token. A timer thread waits; the
// continuation always runs on the main thread, through WorkQueue::Main().
#include <functional>

#include "platform/core/Cancellation.h"

class ManualClock;

enum class DelayResult {
  Completed,  ///< the wait ran out and the token was still not cancelled when the continuation ran
  Cancelled,  ///< the token was cancelled before the continuation ran
  Rejected,   ///< the duration was negative or not a number
};

class Delay {
 public:
  using Continuation = std::function<void(DelayResult)>;

  /// Starts a wait of `seconds` [Limit: >= 0]. A zero wait completes on the next drain of the
  /// main queue. A cancellation ends the wait early and posts Cancelled.
  static void Start(double seconds, CancellationToken token, Continuation continuation);

  /// Drives every later delay by `clock` instead of the steady clock (tests); nullptr goes back.
  /// Pending delays are dropped when the clock changes.
  static void UseClock(ManualClock* clock);

  /// Delays started and not yet posted.
  static int PendingCount();

  /// Posts every delay that is due or cancelled. A build without threads calls it each step;
  /// elsewhere a timer thread does it.
  static void Poll();

 private:
  friend class ManualClock;
  friend class CancellationSource;
  static void Wake();
};
