/*
 * Registers the game's flags on a command line and keeps their parsed values. The layout files are
 * counted first, because that count shapes both the help text and the accepted range of --layout.
 * Each flag's callback tests one value and returns false to refuse it, while the closing check
 * looks at flags that depend on each other and returns a message, or an empty string when they
 * agree.
 */
#include "content/GameFlags.h"

#include <charconv>
#include <filesystem>

#include "flow/LayoutFile.h"
#include "platform/app/CommandLine.h"
#include "platform/core/FileKind.h"
#include "platform/core/FloatText.h"

// Counts up from 0 and stops at the first number without a regular file: with 0, 1 and 3 present
// the result is 2, and layout 3 stays out of reach.
int GameFlags::LayoutsFound(const std::string& layoutsDir) {
  int count = 0;
  std::error_code ec;
  while (std::filesystem::is_regular_file(std::filesystem::path(layoutsDir) / LayoutFile::FileName(count), ec)) ++count;
  return count;
}

void GameFlags::AddTo(CommandLine& flags, const std::string& layoutsDir) {
  const int layouts = LayoutsFound(layoutsDir);
  const std::string range = layouts > 0 ? "0-" + std::to_string(layouts - 1) : "none found";
  flags.Add({"--autoplay", "[human]", "let the bot play; human: a human-like player, who sees only the screen,\nreacts late and steers roughly",
             "human, or nothing for the bot",
             [this](const std::string& v) {
               if (!v.empty() && v != "human") return false;
               human = !v.empty();
               return autoplay = true;
             },
             "", true});
  flags.Add({"--reaction", "S", "the human-like player's reaction time (0.25 s unless given)", "seconds from 0 to 2", [this](const std::string& v) {
               double s = 0.0;
               auto [ptr, ec] = FloatText::Parse(v.data(), v.data() + v.size(), s);
               // Parsing must reach the end of the value, so "0.5s" is refused; the negated range
               // test also refuses NaN, which fails both comparisons.
               if (ec != std::errc() || ptr != v.data() + v.size() || !(s >= 0.0 && s <= 2.0)) return false;
               reaction = static_cast<float>(s);
               // Remembered apart, since a typed 0.25 looks the same as the default.
               return reactionGiven_ = true;
             }});
  flags.Add({"--levels", "N", "stop after N level results (the bot: after N levels played)", "a whole number of levels above 0", [this](const std::string& v) {
               long long n = 0;
               if (!CommandLine::ParseInt(v, 1, 100000, n)) return false;
               levels = static_cast<int>(n);
               return true;
             }});
  flags.Add({"--layout", "K",
             "play layout K (" + range + ") at every level, whoever plays; with --autoplay\nthe bot plays it once and quits",
             layouts > 0 ? "a layout number from 0 to " + std::to_string(layouts - 1) + " (the layouts in " + layoutsDir + ")"
                         : "a layout number, but " + layoutsDir + " holds no layouts",
             [this, layouts](const std::string& v) {
               long long n = 0;
               // With no layouts the range is 0 to -1, which holds no number.
               if (!CommandLine::ParseInt(v, 0, layouts - 1, n)) return false;
               layout = static_cast<int>(n);
               return true;
             }});
  flags.Add({"--capture", "FILE", "capture the arrangement FILE into a layout and exit (needs --out)", "an arrangement file",
             [this](const std::string& v) { return !(capture = v).empty(); }});
  flags.Add({"--out", "FILE", "with --capture: the layout file to write", "a layout file",
             [this](const std::string& v) { return !(captureOut = v).empty(); }});
  flags.AddCheck([this]() -> std::string {
    if (reactionGiven_ && !human) return "--reaction needs --autoplay human";
    // True when exactly one of the pair was given; the empty one is the one to ask for.
    if (capture.empty() != captureOut.empty()) return capture.empty() ? "--out needs --capture ARRANGEMENT" : "--capture needs --out LAYOUT";
    if (std::string why = captureOut.empty() ? "" : FileKind::NotAnOutput(captureOut); !why.empty()) return "--out " + captureOut + ": " + why;
    return {};
  });
}
