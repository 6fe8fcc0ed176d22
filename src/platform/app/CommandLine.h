#pragma once
// Parses the game's flags. Unknown flags and bad values are errors (exit code 2).
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

class CommandLine {
 public:
  /// The options, or nothing with `error` saying which flag or value is wrong.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};
