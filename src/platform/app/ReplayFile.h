#pragma once
// One recorded level run as a file (format: docs/replay-format.md): what started the game (its
// version, seed, the flags that chose the course, the screen), the input from start-up to the
// level's result as an input script, and that result, so that playing it back can tell a run
// that went another way. A checksum tells a file changed after it was written.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/InputScript.h"

class ReplayFile {
 public:
  /// A level's end as the game saw it.
  struct Result {
    int index = 0;          ///< [Limit: >= 1] which result of the game's start-up this is
    std::string outcome;    ///< "Success" or "Fail"
    long long frame = 0;    ///< the step it came on
    std::array<float, 3> runnerAt{};  ///< where the runner stood, to the bit
    bool operator==(const Result&) const = default;
  };

  std::string version;   ///< the game's version and commit
  uint32_t seed = 0;
  std::string flags;     ///< the game's flags that shaped the run ("--layout 8"), may be empty
  bool scripted = false; ///< fed by an input script (its developer keys were on)
  bool freshStore = true; ///< the game started without a save; a replay does not hold one
  int screenWidth = 1080, screenHeight = 1920;  ///< [Units: px]
  Result result;
  std::string input;     ///< input-script lines
  InputScript script;    ///< the input as Parse read it

  /// The file's text, checksum included.
  std::string Text() const;
  /// A result as one line of text (for messages and the file).
  static std::string Describe(const Result& r);

  /// Reads a replay; nothing with `error` when it is not one, was recorded by another version
  /// than `thisVersion`, was changed after it was written, or holds a
  /// bad line ("FILE:LINE: what is wrong").
  static std::optional<ReplayFile> Load(const std::string& path, const std::string& thisVersion, std::string& error);
  static std::optional<ReplayFile> Parse(const std::string& text, const std::string& source, const std::string& thisVersion, std::string& error);
};
