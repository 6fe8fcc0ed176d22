#pragma once
// Parses the flags: the engine's own (window, frames, save folder, input script...) and those
// the game adds with their help lines. Unknown flags, bad values and flags that cannot apply are
// errors (exit code 2). `--` ends the flags; the game takes no other arguments.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

class CommandLine {
 public:
  /// One flag: `--name`, `--name VALUE` or `--name=VALUE`, or its one-letter alias (`-h`); a
  /// flag whose value is optional is also `--name` alone (read with an empty value).
  struct Flag {
    std::string name;      ///< "--levels"
    std::string value;     ///< the value's name in the help ("N", "FILE"); empty for a switch
    std::string help;      ///< the help text; "\n" starts another line
    std::string expected;  ///< a good value, for the error ("a whole number above 0")
    /// Takes the value (empty for a switch); false when it is bad.
    std::function<bool(const std::string&)> read;
    std::string alias = {};  ///< "-h"; empty for none
    /// The value may be left out: the next argument is the value only when it is not a flag.
    bool valueOptional = false;
  };

  /// With the engine's flags.
  CommandLine();
  // The flags' readers point into this object.
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  /// Adds a flag after those already there (help lists them in that order).
  void Add(Flag flag);
  /// Adds a check run once every flag has been read: what is wrong ("--levels needs
  /// --autoplay"), or empty.
  void AddCheck(std::function<std::string()> check);

  /// The engine's options, or nothing with `error` saying which flag or value is wrong. Game
  /// flags have been handed their values by then. Call once.
  std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  std::string Usage() const;

  /// A whole decimal number within [lo, hi].
  static bool ParseInt(const std::string& s, long long lo, long long hi, long long& out);

 private:
  AppOptions options_;
  bool noPauseOnBlur_ = false;
  std::vector<Flag> flags_;
  std::vector<std::function<std::string()>> checks_;
};
