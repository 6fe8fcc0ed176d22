/*
 * Guards a list of callbacks with one mutex and runs them in batches outside the lock, so running
 * work may itself post or clear without deadlocking.
 */
#include "platform/core/WorkQueue.h"

WorkQueue& WorkQueue::Main() {
  static WorkQueue queue;
  return queue;
}

void WorkQueue::Post(Work work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

int WorkQueue::Drain() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  for (auto& w : batch) w();
  return static_cast<int>(batch.size());
}

bool WorkQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return items_.empty();
}

void WorkQueue::Clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
}
