/*
 * Turns command-line arguments into an AppOptions by way of a table of flags, each holding its
 * name, its help text and a reader that validates a value and stores it. The constructor fills the
 * table and a list of cross-flag checks; Parse finds each argument's flag, runs its reader, and
 * runs the checks once all arguments are read. Usage prints the same table, so a flag added there
 * is both accepted and documented. The readers write through references into this object, so a
 * flag or check has to be added before Parse runs to have an effect.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/core/FloatText.h"
#include "platform/core/TextFile.h"

namespace {
/// Where the help text starts on a flag's line [Units: characters].
constexpr size_t kHelpColumn = 22;
/// How much of a bad flag or value an error quotes [Units: characters].
constexpr size_t kQuoted = 60;

// The assignment's own result, true, is what the reader returns, so a switch can't fail. The
// reader keeps a reference, so the field must outlive it.
std::function<bool(const std::string&)> Switch(bool& field) {
  return [&field](const std::string&) { return field = true; };
}

// An empty value is refused, so "--report=" ends in a bad-value error. The field has been
// overwritten by then, which doesn't matter to Parse's caller, as a failed parse returns no
// options.
std::function<bool(const std::string&)> Text(std::string& field) {
  return [&field](const std::string& v) {
    field = v;
    return !v.empty();
  };
}

// Both bounds must fit an int, because the checked number is narrowed to one. The field keeps its
// old value when the text is refused.
std::function<bool(const std::string&)> Count(int& field, long long lo, long long hi) {
  return [&field, lo, hi](const std::string& v) {
    long long n = 0;
    if (!CommandLine::ParseInt(v, lo, hi, n)) return false;
    field = static_cast<int>(n);
    return true;
  };
}
}  // namespace

// The whole text must be one number within [lo, hi]: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a number too large for long long. `out` is written
// on success only.
bool CommandLine::ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Flags appear in the help in the order they are added here.
CommandLine::CommandLine() {
  AppOptions& o = options_;
  Add({"--help", "", "show this help and exit", "", Switch(o.help), "-h"});
  Add({"--version", "", "print the version and the commit it was built from, and exit", "", Switch(o.version), "-V"});
  Add({"--data-dir", "DIR", "keep the save file in DIR instead of the user's data folder (or, for\nruns by a script, the bot or on a chosen layout, a temporary folder)", "a folder", Text(o.dataDir)});
  Add({"--headless", "", "run without a window (chosen by itself when there is no display and\n--frames, --script or --autoplay gives the run an end or a player)", "", Switch(o.headless)});
  Add({"--frames", "N", "stop after N frames of the game's time (steps of 1/60 s, at any display rate)", "a whole number of frames above 0",
       Count(o.frames, 1, 100000000)});
  Add({"--fps", "N", "draw at most N frames a second (the game still steps 60 times a second);\nheadless: play as a display of N Hz would", "a whole number from 1 to 1000",
       Count(o.fps, 1, 1000)});
  Add({"--frame-jitter", "F", "vary each frame's time at random by up to F of it (from --seed), to try\nthe game at an uneven frame rate", "a share from 0 to 0.9",
       [&o](const std::string& v) {
         double f = 0.0;
         auto [ptr, ec] = FloatText::Parse(v.data(), v.data() + v.size(), f);
         // The range test is negated as a whole so that NaN, for which both comparisons are false,
         // is refused too.
         if (ec != std::errc() || ptr != v.data() + v.size() || !(f >= 0.0 && f <= 0.9)) return false;
         o.frameJitter = static_cast<float>(f);
         return true;
       }});
  Add({"--script", "FILE", "feed the input events of FILE (see docs/input-script.md)", "a file", Text(o.script)});
  Add({"--replay", "FILE", "play the recorded run of FILE (see docs/replay-format.md) and check that it\nends as it did", "a file", Text(o.replay)});
  Add({"--export-replay", "FILE", "write the last recorded run of the data folder to FILE, and exit", "a file", Text(o.exportReplay)});
  Add({"--seed", "N", "seed the game's randomness", "a whole number from 0 to 4294967295", [&o](const std::string& v) {
         long long n = 0;
         if (!ParseInt(v, 0, 4294967295LL, n)) return false;
         o.seed = static_cast<uint32_t>(n);
         return true;
       }});
  Add({"--screenshot", "FILE", "write a PNG of the last frame (window builds; frames of 1/60 s)", "a file", Text(o.screenshot)});
  Add({"--report", "FILE", "write a JSON summary of the run", "a file", Text(o.report)});
  Add({"--audio-out", "FILE", "headless: record what the game's sound would play as a WAV file", "a file", Text(o.audioOut)});
  Add({"--fullscreen", "", "start in full screen (F11 toggles)", "", Switch(o.fullscreen)});
  Add({"--window", "WxH", "window size in pixels (default 540x960, or less to fit the screen)", "WIDTHxHEIGHT in pixels, each from 200 to 16384",
       [&o](const std::string& v) {
         auto x = v.find('x');
         long long w = 0, h = 0;
         // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves
         // "600x2", which ParseInt refuses. The options are set only after both halves pass.
         if (x == std::string::npos || !ParseInt(v.substr(0, x), 200, 16384, w) || !ParseInt(v.substr(x + 1), 200, 16384, h)) {
           return false;
         }
         o.windowWidth = static_cast<int>(w);
         o.windowHeight = static_cast<int>(h);
         o.windowSizeByFlag = true;
         return true;
       }});
  Add({"--log-level", "LEVEL", "print and keep in the log file the lines of LEVEL and above: debug, info\n(the default), warning or error",
       "debug, info, warning or error", [&o](const std::string& v) { return Log::LevelFromName(v, o.logLevel); }});
  Add({"--quiet", "", "print only errors on stderr (the log file keeps the rest)", "", Switch(o.quiet), "-q"});
  Add({"--gles", "", "render with OpenGL ES 3.0, as on phones, instead of desktop OpenGL 3.3", "", Switch(o.gles)});
  Add({"--no-pause-on-blur", "", "keep running while the window is not focused", "", Switch(noPauseOnBlur_)});
  Add({"--settings", "FILE", "read the settings from FILE instead of\n$XDG_CONFIG_HOME/runaway/settings.json (~/.config/runaway/settings.json)",
       "a settings file that exists", [&o](const std::string& v) {
         std::error_code ec;
         // With an error code the lookup returns false on failure instead of throwing, so an
         // unreadable path becomes an ordinary bad value.
         if (!std::filesystem::is_regular_file(v, ec)) return false;
         o.settings = v;
         return true;
       }});
  // Conflicts between flags are tested as checks, not in the readers, so the order of the flags on
  // the command line makes no difference.
  AddCheck([&o] {
    if (o.replay.empty()) return std::string();
    if (!o.script.empty()) return std::string("--replay cannot go with --script: the replay brings its own input");
    if (o.seed) return std::string("--replay cannot go with --seed: the replay brings its own seed");
    return std::string();
  });
  AddCheck([&o] { return o.headless && !o.screenshot.empty() ? std::string("--screenshot needs a window, so it cannot go with --headless") : std::string(); });
  AddCheck([&o] {
    if (o.gles && o.headless) return std::string("--gles needs a window, so it cannot go with --headless");
    if (o.gles && !o.audioOut.empty()) return std::string("--gles needs a window, so it cannot go with --audio-out (a recording runs headless)");
    return std::string();
  });
}

void CommandLine::Add(Flag flag) { flags_.push_back(std::move(flag)); }

void CommandLine::AddCheck(std::function<std::string()> check) { checks_.push_back(std::move(check)); }

std::string CommandLine::Usage() const {
  std::string out = "Usage: runaway [flags]\n";
  for (const Flag& f : flags_) {
    std::string head = "  " + (f.alias.empty() ? "" : f.alias + ", ") + f.name + (f.value.empty() ? "" : " " + f.value);
    // The head is padded to the help column, or by one space when it is too long: "
    // --export-replay FILE" is already 22 characters, so its help starts one column later.
    head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
    std::string help = f.help;
    // Each further help line is indented to the same column. The search resumes at nl + 23, just
    // past the newline and the 22 spaces inserted after it.
    for (size_t nl = help.find('\n'); nl != std::string::npos; nl = help.find('\n', nl + kHelpColumn + 1)) {
      help.insert(nl + 1, kHelpColumn, ' ');
    }
    out += head + help + "\n";
  }
  return out;
}

// Stops at the first problem, with `error` set and no options returned. When a flag is repeated,
// its reader runs again, so the last value stands.
std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      if (i + 1 < args.size()) {
        error = "unexpected argument '" + TextFile::Excerpt(args[i + 1], kQuoted) + "' after --: runaway takes only flags";
        return std::nullopt;
      }
      break;
    }
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Only names starting with two dashes are split, and at the first '=', so a value may itself
    // contain one. A short alias with '=' stays whole and is reported as unknown.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    auto it = std::find_if(flags_.begin(), flags_.end(), [&name](const Flag& f) { return f.name == name || (!f.alias.empty() && f.alias == name); });
    // From here on an alias goes by its full name, which is what the error messages show.
    if (it != flags_.end()) name = it->name;
    if (it == flags_.end()) {
      error = "unknown flag '" + TextFile::Excerpt(args[i], kQuoted) + "' (see --help)";
      return std::nullopt;
    }
    const Flag& flag = *it;
    const bool takesValue = !flag.value.empty();
    // Matters only to flags whose value is optional: a following argument that starts with a dash
    // is then left to be read as the next flag.
    const bool valueGiven = i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0;
    if (takesValue && !inlineValue && flag.valueOptional && !valueGiven) {
      value.clear();
    } else if (takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value: " + flag.expected;
        return std::nullopt;
      }
      // A required value is taken whatever it starts with, so "--seed -5" reaches the reader and
      // fails there as out of range. The increment keeps the loop from reading the value as a
      // flag.
      value = args[++i];
    } else if (!takesValue && inlineValue) {
      error = name + " takes no value";
      return std::nullopt;
    }
    if (!flag.read(value)) {
      error = "bad value '" + TextFile::Excerpt(value, kQuoted) + "' for " + name + ": expected " + flag.expected;
      return std::nullopt;
    }
  }
  for (const auto& check : checks_) {
    // An empty string means the check passed; the first complaint ends the parse.
    if (std::string wrong = check(); !wrong.empty()) {
      error = wrong;
      return std::nullopt;
    }
  }
  options_.pauseOnBlur = !noPauseOnBlur_;
  return options_;
}
