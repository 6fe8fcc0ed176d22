#pragma once
// The progress of a scene load or unload, polled once per frame.

class AsyncOperation {
 public:
  bool isDone() const { return isDone_; }
  /// [Range: 0..1] Rises as the work is done; 1 once isDone.
  float progress() const { return progress_; }

 private:
  friend class Engine;
  bool isDone_ = false;
  float progress_ = 0.0f;
};
