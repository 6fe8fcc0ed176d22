#include "platform/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace {
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

std::string CommandLine::Usage() {
  return "Usage: runaway [flags]\n"
         "  --help              show this help and exit\n"
         "  --version           print the version and exit\n"
         "  --data-dir DIR      keep the save file in DIR instead of the user's data folder\n"
         "  --headless          run without a window (chosen by itself when there is no display)\n"
         "  --frames N          stop after N frames\n"
         "  --autoplay          let the bot play\n"
         "  --levels N          with --autoplay: stop after N levels\n"
         "  --layout K          play layout K (0-29) at every level, whoever plays; with --autoplay the\n"
         "                      bot plays it once and quits\n"
         "  --script FILE       feed the input events of FILE (see docs/input-script.md)\n"
         "  --seed N            seed the game's randomness\n"
         "  --screenshot FILE   write a PNG of the last frame (window builds; frames of 1/60 s)\n"
         "  --report FILE       write a JSON summary of the run\n"
         "  --capture FILE      capture the arrangement FILE into a layout and exit (needs --out)\n"
         "  --out FILE          with --capture: the layout file to write\n"
         "  --fullscreen        start in full screen (F11 toggles)\n"
         "  --window WxH        window size in pixels (default 540x960)\n"
         "  --no-pause-on-blur  keep running while the window is not focused\n";

}

std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  using Handler = std::function<bool(const std::string&)>;
  auto flag = [](bool& field) { return [&field](const std::string&) { return field = true; }; };
  auto count = [&](int& field, long long lo, long long hi) {
    return [&field, lo, hi](const std::string& v) {
      long long n;
      if (!ParseInt(v, lo, hi, n)) return false;
      field = static_cast<int>(n);
      return true;
    };
  };
  auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return !v.empty();
    };
  };
  bool noPause = false;
  struct FlagRule {
    bool takesValue;
    Handler handle;
    const char* expected;
  };
  const std::map<std::string, FlagRule> rules = {
      {"--help", {false, flag(o.help), ""}},
      {"--version", {false, flag(o.version), ""}},
      {"--headless", {false, flag(o.headless), ""}},
      {"--autoplay", {false, flag(o.autoplay), ""}},
      {"--fullscreen", {false, flag(o.fullscreen), ""}},
      {"--no-pause-on-blur", {false, flag(noPause), ""}},
      {"--data-dir", {true, text(o.dataDir), "a folder"}},
      {"--script", {true, text(o.script), "a file"}},
      {"--screenshot", {true, text(o.screenshot), "a file"}},
      {"--report", {true, text(o.report), "a file"}},
      {"--capture", {true, text(o.capture), "an arrangement file"}},
      {"--out", {true, text(o.captureOut), "a layout file"}},
      {"--frames", {true, count(o.frames, 1, 100000000), "a whole number of frames above 0"}},
      {"--levels", {true, count(o.levels, 1, 100000), "a whole number of levels above 0"}},
      {"--layout", {true, count(o.layout, 0, 29), "a layout number from 0 to 29"}},
      {"--seed",
       {true,
        [&o](const std::string& v) {
          long long n;
          if (!ParseInt(v, 0, 4294967295LL, n)) return false;
          o.seed = static_cast<uint32_t>(n);
          return true;
        },
        "a whole number from 0 to 4294967295"}},
      {"--window",
       {true,
        [&o](const std::string& v) {
          auto x = v.find('x');
          long long w, h;
          if (x == std::string::npos || !ParseInt(v.substr(0, x), 200, 16384, w) || !ParseInt(v.substr(x + 1), 200, 16384, h)) {
            return false;
          }
          o.windowWidth = static_cast<int>(w);
          o.windowHeight = static_cast<int>(h);
          return true;
        },
        "WIDTHxHEIGHT in pixels, each from 200 to 16384"}},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    auto it = rules.find(name);
    if (it == rules.end()) {
      error = "unknown flag '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
    const FlagRule& rule = it->second;
    if (rule.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value: " + rule.expected;
        return std::nullopt;
      }
      value = args[++i];
    } else if (!rule.takesValue && inlineValue) {
      error = name + " takes no value";
      return std::nullopt;
    }
    if (!rule.handle(value)) {
      error = "bad value '" + value + "' for " + name + ": expected " + rule.expected;
      return std::nullopt;
    }
  }
  if (o.capture.empty() != o.captureOut.empty()) {
    error = o.capture.empty() ? "--out needs --capture ARRANGEMENT" : "--capture needs --out LAYOUT";
    return std::nullopt;
  }
  if (o.levels > 0 && !o.autoplay) {
    error = "--levels needs --autoplay";
    return std::nullopt;
  }
  o.pauseOnBlur = !noPause;
  return o;
}
