#pragma once
// Makes a folder, and the files named in it, refuse writes while it lives: by the folder's mode,
// or, for root (whom modes do not stop), by the file system's immutable flag, which also stops
// writes through descriptors and memory maps opened before.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& dir, const std::vector<std::string>& files = {}) : dir_(dir) {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (Refuses()) return;
    for (const std::string& name : files) {
      if (std::filesystem::exists(dir_ / name)) Freeze(dir_ / name, O_RDONLY | O_NONBLOCK);
    }
    immutable_ = Freeze(dir_, O_RDONLY | O_DIRECTORY);
  }
  ~ReadOnlyFolder() { Lift(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool Refuses() const {
    std::filesystem::path probe = dir_ / "probe";
    bool created = std::ofstream(probe).good();
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return !created;
  }
  /// The folder holds the immutable flag (it refuses root too).
  bool Immutable() const { return immutable_; }
  void Lift() {
    for (int fd : frozen_) {
      int flags = 0;
      ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      ::close(fd);
    }
    frozen_.clear();
    immutable_ = false;
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  }

 private:
  bool Freeze(const std::filesystem::path& path, int openFlags) {
    int fd = ::open(path.c_str(), openFlags);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) {
        frozen_.push_back(fd);
        return true;
      }
    }
    if (fd >= 0) ::close(fd);
    return false;
  }

  std::filesystem::path dir_;
  // Descriptors of what holds the immutable flag, to lift it.
  std::vector<int> frozen_;
  bool immutable_ = false;
};
