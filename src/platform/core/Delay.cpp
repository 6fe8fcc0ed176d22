/*
 * Holds delays until they are due or cancelled, then posts their continuations to the main work
 * queue. Start adds an entry to the single Scheduler, whose mutex guards the list, the choice of
 * clock and the stop flag. On the steady clock a timer thread takes out the ready entries; with a
 * manual clock, or without threads, Poll does it. Either way they are posted after the mutex is
 * released.
 */
#include "platform/core/Delay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Threads.h"
#include "platform/core/WorkQueue.h"

namespace {

struct Pending {
  double deadline;
  unsigned long long order;  // ties keep start order
  CancellationToken token;
  Delay::Continuation continuation;
};

// Owns the timer thread. Built after WorkQueue::Main() so it is torn down first.
class Scheduler {
 public:
  static Scheduler& Get() {
    static Scheduler s;
    return s;
  }

  ~Scheduler() {
    {
      // Set under the lock, so Run cannot miss it between its test and its wait. The lock is
      // released before the join because Run needs it to wake up and leave.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(double seconds, CancellationToken token, Delay::Continuation continuation) {
    std::lock_guard lock(mutex_);
    pending_.push_back({Now() + seconds, nextOrder_++, std::move(token), std::move(continuation)});
    // Without threads the frame loop polls instead (Delay::Poll).
    if (Threads::kAvailable && !manual_ && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // The new delay may be due before the one the thread is waiting for, so it must work out its
    // wait again.
    cv_.notify_all();
  }

  void SetManual(ManualClock* clock) {
    std::lock_guard lock(mutex_);
    manual_ = clock;
    // Deadlines taken from one clock mean nothing on another, so pending delays are dropped and
    // their continuations get no result.
    pending_.clear();
    cv_.notify_all();
  }

  int Count() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size());
  }

  void Wake() {
    bool manual;
    {
      // Only the flag is read under the lock: Poll locks the same mutex, which is not recursive.
      std::lock_guard lock(mutex_);
      manual = manual_ != nullptr;
    }
    // A manual clock has no thread watching it: post the cancelled delays right away.
    if (manual) {
      Poll();
    } else {
      cv_.notify_all();
    }
  }

  /// Posts every delay that is due or cancelled, in deadline order.
  void Poll() {
    std::vector<Pending> ready;
    {
      std::lock_guard lock(mutex_);
      TakeReady(ready);
    }
    for (auto& p : ready) PostResult(std::move(p));
  }

 private:
  Scheduler() { WorkQueue::Main(); }

  double Now() const { return manual_ ? manual_->Now() : steady_.Now(); }

  // The caller holds mutex_. At time 4, deadlines 5, 3 and 3 give the two 3s in start order and
  // keep the 5; a cancelled entry is taken early but still sorts by its own deadline.
  void TakeReady(std::vector<Pending>& ready) {
    double now = Now();
    std::vector<Pending> keep;
    for (auto& p : pending_) {
      if (p.deadline <= now || p.token.IsCancellationRequested()) {
        ready.push_back(std::move(p));
      } else {
        keep.push_back(std::move(p));
      }
    }
    pending_.swap(keep);
    std::stable_sort(ready.begin(), ready.end(), [](const Pending& a, const Pending& b) {
      return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
    });
  }

  static void PostResult(Pending p) {
    WorkQueue::Main().Post([token = std::move(p.token), continuation = std::move(p.continuation)] {
      // A stop that lands between the end of the wait and this drain still wins.
      continuation(token.IsCancellationRequested() ? DelayResult::Cancelled : DelayResult::Completed);
    });
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (manual_) {
        cv_.wait(lock);
        continue;
      }
      std::vector<Pending> ready;
      TakeReady(ready);
      if (!ready.empty()) {
        lock.unlock();
        for (auto& p : ready) PostResult(std::move(p));
        lock.lock();
        // The lock was open while posting, so the stop flag, the clock and the list are all looked
        // at afresh.
        continue;
      }
      if (pending_.empty()) {
        cv_.wait(lock);
      } else {
        double next = pending_.front().deadline;
        // The list is in start order, so the earliest deadline has to be searched for. Waking too
        // soon does no harm, as the next round takes only what is ready.
        for (auto& p : pending_) next = std::min(next, p.deadline);
        double wait = std::max(0.0, next - Now());
        cv_.wait_for(lock, std::chrono::duration<double>(wait));
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Pending> pending_;
  std::thread thread_;
  SteadyClock steady_;
  ManualClock* manual_ = nullptr;
  unsigned long long nextOrder_ = 0;
  bool stopping_ = false;
};

}  // namespace

void Delay::Start(double seconds, CancellationToken token, Continuation continuation) {
  // Written as a negation so that NaN, which fails every comparison, is rejected along with
  // negative times.
  if (!(seconds >= 0.0) || std::isinf(seconds)) {
    WorkQueue::Main().Post([c = std::move(continuation)] { c(DelayResult::Rejected); });
    return;
  }
  Scheduler::Get().Add(seconds, std::move(token), std::move(continuation));
  // A zero delay is already due, so it is posted now instead of waiting for the timer thread or
  // the next poll.
  if (seconds == 0.0) Scheduler::Get().Poll();
}

void Delay::UseClock(ManualClock* clock) { Scheduler::Get().SetManual(clock); }
int Delay::PendingCount() { return Scheduler::Get().Count(); }
void Delay::Poll() { Scheduler::Get().Poll(); }
void Delay::Wake() { Scheduler::Get().Wake(); }
