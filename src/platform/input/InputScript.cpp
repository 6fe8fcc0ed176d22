/*
 * Turns script text into a list of events in time order and plays it into Input as time passes.
 * Load reads a file and hands its text to Parse, which works line by line and gives up at the
 * first bad one. The list stays sorted by time, and next_ divides the events already taken from
 * those still waiting; Add and TakeDue both depend on that. ApplyDue, given the current time,
 * feeds the due input events to Input and hands the rest back to its caller.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/core/FloatText.h"
#include "platform/core/TextFile.h"

namespace {
/// The latest time a script may name [Units: s]: a day of play.
constexpr double kMaxTime = 86400.0;
/// The longest stall a script may ask for: enough to stand for a suspended machine [Units: s].
constexpr double kMaxStall = 600.0;
/// How far off the screen a position may lie [Units: px].
constexpr float kMaxPosition = 100000.0f;
/// Far more than any script a person or a tool writes [Units: bytes].
constexpr size_t kMaxScriptBytes = 16u << 20;

std::string Quoted(std::string_view token) { return "'" + TextFile::Excerpt(token) + "'"; }

// Digits with an optional fraction ("2", "0.25", ".5", "3."): no sign, exponent, hexadecimal,
// infinity or NaN, which from_chars alone would accept.
bool IsPlainDecimal(std::string_view s) {
  // Requiring a digit rejects an empty token and a lone ".".
  bool digits = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A plain decimal, with a leading minus where `negativeAllowed`, of at most `max` in size.
bool ReadDecimal(std::string_view s, bool negativeAllowed, double max, double& out) {
  // Only one minus is taken off; in "--5" the second one then fails the plain decimal check.
  bool negative = negativeAllowed && !s.empty() && s.front() == '-';
  std::string_view digits = negative ? s.substr(1) : s;
  if (!IsPlainDecimal(digits)) return false;
  double v = 0.0;
  auto [ptr, ec] = FloatText::Parse(digits.data(), digits.data() + digits.size(), v);
  // The whole token must be consumed. The limit is tested before the sign returns, so with a
  // maximum of 100000 both -100000 and 100000 pass. On failure `out` keeps its old value.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || v > max) return false;
  out = negative ? -v : v;
  return true;
}

// Reads as a double and then rounds to a float. InputRecorder checks its position text against
// this same path, so a change here can break exact replay.
bool ReadPosition(std::string_view s, float& out) {
  double v = 0.0;
  if (!ReadDecimal(s, true, kMaxPosition, v)) return false;
  out = static_cast<float>(v);
  return true;
}

// from_chars accepts a minus for an int, so it is refused separately: Input uses a negative id to
// mean no finger. A number too large for an int fails through `ec`.
bool ReadFinger(std::string_view s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && s.front() != '-' && ec == std::errc() && ptr == s.data() + s.size();
}

// A carriage return counts as a blank, so Windows line ends leave nothing on the last token. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!TextFile::Read(path, kMaxScriptBytes, text, error)) return std::nullopt;
  return Parse(text, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
  InputScript script;
  std::string_view rest = text;
  int lineNo = 0;
  double lastTime = 0.0;
  while (!rest.empty()) {
    ++lineNo;
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline leaves nothing over, which ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The cut comes before the split, so a # inside a token ends it too: "1.5 key a#b" reads as
    // key a.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> tokens = Tokens(line);
    // Blank and comment lines were already counted, so the line number in an error matches the
    // file.
    if (tokens.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = sourceName + ":" + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    InputEvent e;
    if (!ReadDecimal(tokens[0], false, kMaxTime, e.time)) {
      return fail("bad time " + Quoted(tokens[0]) + ": expected seconds as a plain decimal from 0 to " +
                  std::to_string(static_cast<int>(kMaxTime)));
    }
    // Equal times are allowed, and such events keep their order in the file.
    if (e.time < lastTime) return fail("times must not go backwards");
    lastTime = e.time;
    if (tokens.size() < 2) return fail("missing action after the time");
    const std::string verb(tokens[1]);
    size_t used = 2;
    // The next token, or empty when the line has ended.
    auto next = [&]() -> std::string_view { return used < tokens.size() ? tokens[used++] : std::string_view(); };
    // Returns the error message, or nothing on success, so a filled result means failure.
    auto position = [&](float& x, float& y, const std::string& needs) -> std::optional<std::string> {
      std::string_view tx = next(), ty = next();
      // Tokens run out from the end, so an empty y also covers a missing x.
      if (ty.empty()) return needs;
      for (auto [token, out] : {std::pair{tx, &x}, std::pair{ty, &y}}) {
        if (!ReadPosition(token, *out)) return "bad position " + Quoted(token) + " for " + verb + ": expected pixels as a plain decimal";
      }
      return std::nullopt;
    };
    using K = InputEvent::Kind;
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : K::Up;
      if (auto bad = position(e.x, e.y, verb + " needs x and y")) return fail(*bad);
    } else if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up") {
      e.kind = verb == "touch-down" ? K::TouchDown : verb == "touch-move" ? K::TouchMove : K::TouchUp;
      const std::string needs = verb + " needs a finger id, x and y";
      std::string_view finger = next();
      if (finger.empty()) return fail(needs);
      if (!ReadFinger(finger, e.finger)) return fail("bad finger id " + Quoted(finger) + " for " + verb + ": expected a whole number");
      if (auto bad = position(e.x, e.y, needs)) return fail(*bad);
    } else if (verb == "key" || verb == "key-down" || verb == "key-up") {
      std::string_view name = next();
      if (name.empty()) return fail(verb + " needs a key name");
      e.kind = verb == "key" ? K::Key : verb == "key-down" ? K::KeyDown : K::KeyUp;
      e.key = Input::KeyFromName(std::string(name));
      // KeyFromName gives None for a name it does not know, so None can never come from a script.
      if (e.key == KeyCode::None) return fail("unknown key " + Quoted(name));
    } else if (verb == "focus" || verb == "pause") {
      std::string_view state = next();
      if (state != "on" && state != "off") return fail(verb + " needs on or off");
      e.kind = verb == "focus" ? K::Focus : K::Pause;
      e.flag = state == "on";
    } else if (verb == "stall") {
      std::string_view length = next();
      if (length.empty()) return fail("stall needs its length in seconds");
      if (!ReadDecimal(length, false, kMaxStall, e.seconds)) {
        return fail("bad length " + Quoted(length) + " for stall: expected seconds as a plain decimal up to " + std::to_string(static_cast<int>(kMaxStall)));
      }
      e.kind = K::Stall;
    } else if (verb == "quit") {
      e.kind = K::Quit;
    } else {
      return fail("unknown action " + Quoted(verb));
    }
    // Each action has taken its own tokens by now, so a leftover is an error: "0.5 down 10 20 30"
    // fails on 30.
    if (used < tokens.size()) return fail("unexpected " + Quoted(tokens[used]));
    script.events_.push_back(e);
  }
  return script;
}

// upper_bound goes past events of equal time, so those added later come later: a new event at 2
// among waiting ones at 1, 2 and 3 lands just before 3. The search starts at next_, so an event
// whose time has already passed joins the front of the waiting ones and is taken next instead of
// being skipped.
void InputScript::Add(const InputEvent& e) {
  auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.time,
                             [](double t, const InputEvent& ev) { return t < ev.time; });
  events_.insert(it, e);
}

// Moves next_ past what it returns, so no event is taken twice. After a long frame several may
// come back at once.
std::vector<InputEvent> InputScript::TakeDue(double time) {
  std::vector<InputEvent> due;
  // A small tolerance so that an event at 0.5 s is taken on the frame that starts at 0.5 s.
  while (next_ < events_.size() && events_[next_].time <= time + 1e-9) due.push_back(events_[next_++]);
  return due;
}

// Call it after Input::BeginFrame, which would otherwise clear the edges set here. The events go
// through Input's public feeding methods, so a running InputRecorder notes them like a player's.
// The caller sees the returned events only after all due input has been applied, even where the
// script puts them earlier.
std::vector<InputEvent> InputScript::ApplyDue(double time) {
  std::vector<InputEvent> others;
  using K = InputEvent::Kind;
  for (const auto& e : TakeDue(time)) {
    switch (e.kind) {
      case K::Down: Input::PointerDown(e.x, e.y); break;
      case K::Move: Input::PointerMove(e.x, e.y); break;
      case K::Up: Input::PointerUp(e.x, e.y); break;
      case K::TouchDown: Input::TouchDown(e.finger, e.x, e.y); break;
      case K::TouchMove: Input::TouchMove(e.finger, e.x, e.y); break;
      case K::TouchUp: Input::TouchUp(e.finger, e.x, e.y); break;
      // A whole tap within one frame: GetKeyDown reads true for that frame while GetKey reads
      // false. A recording holds it as separate key-down and key-up events.
      case K::Key:
        Input::KeyDown(e.key);
        Input::KeyUp(e.key);
        break;
      case K::KeyDown: Input::KeyDown(e.key); break;
      case K::KeyUp: Input::KeyUp(e.key); break;
      // A new input kind needs its own case above, or it ends up here and never reaches Input.
      default: others.push_back(e); break;
    }
  }
  return others;
}
