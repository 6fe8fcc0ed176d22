#pragma once
// The main thread's work queue: other threads post, the frame loop drains once per frame.
#include <functional>
#include <mutex>
#include <vector>

class WorkQueue {
 public:
  using Work = std::function<void()>;

  /// The queue the engine drains; any thread may post to it.
  static WorkQueue& Main();

  void Post(Work work);
  /// Runs what was posted before the call, in posting order; work posted while draining
  /// waits for the next drain. Returns how many items ran.
  int Drain();
  bool Empty() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Work> items_;
};
