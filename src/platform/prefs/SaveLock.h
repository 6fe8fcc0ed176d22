#pragma once
// One game per save: an exclusive lock on "<save>.lock" beside the store, held for as long as
// the game runs and released by the system when the process ends, however it ends. A second
// game on the same data folder cannot take it, so it never plays a copy of the save whose
// progress the first one's saves would overwrite (or the other way round).
#include <memory>
#include <string>

class SaveLock {
 public:
  enum class Result { Taken, InUse, Failed };

  /// Takes the lock of the store at `storePath`. InUse: another process holds it (`message`
  /// names it); Failed: the lock file cannot be made or locked (`message` says why).
  static Result Acquire(const std::string& storePath, std::unique_ptr<SaveLock>& lock, std::string& message);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_;
};
