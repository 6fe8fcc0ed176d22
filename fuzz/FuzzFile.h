#pragma once
// The loaders under fuzzing read files by path: each input is written to one file of the
// process's own folder, which is removed when the fuzzer exits.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "flow/AgentObjectDataFile.h"

class FuzzFile {
 public:
  /// The fuzzer's folder, made once per process; in memory where the system has a tmpfs, since
  /// the store commits on every save.
  static const std::filesystem::path& Folder() {
    static const Remover folder;
    return folder.path;
  }
  /// The game's own chaser tunings, read once; null when they cannot be read.
  static const AgentObjectDataFile::Library* Tunings() {
    static const std::optional<AgentObjectDataFile::Library> tunings = [] {
      AgentObjectDataFile::Library read;
      std::string error;
      return AgentObjectDataFile::ReadFolder(RUNAWAY_FUZZ_ASSETS "/agents", read, error) ? std::optional(read) : std::nullopt;
    }();
    return tunings ? &*tunings : nullptr;
  }
  /// Writes `size` bytes to `name` in the folder and returns its path.
  static std::string Write(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }

 private:
  struct Remover {
    std::filesystem::path path;
    Remover() {
      std::error_code error;
      const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
      std::string pattern = (base / "runaway-fuzz-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) std::abort();
      path = pattern;
    }
    ~Remover() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
};
