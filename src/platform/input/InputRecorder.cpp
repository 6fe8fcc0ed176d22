#include "platform/input/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/FloatText.h"

namespace {
struct Recording {
  bool on = false;
  bool full = false;
  std::vector<InputEvent> events;
  std::vector<InputEvent> pending;
  double lastStep = 0.0;
  // Where the pointer stands as the events so far leave it; unknown after a touch, which
  // moves it too.
  std::optional<Vector2> pointer;
};
Recording& R() {
  static Recording r;
  return r;
}

// Microseconds, rounded down: the text reads back at or before the step's start, and a step
// lasts far longer, so the event lands on the same step.
std::string TimeText(double seconds) {
  const long long micro = static_cast<long long>(std::floor(seconds * 1e6));
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", micro / 1000000, micro % 1000000);
  return text;
}

// The shortest decimal that reads back as `value`; where a script's reading (as a double, then
// rounded to a float) would land elsewhere, the float's exact decimal.
std::string PositionText(float value) {
  char text[200];
  auto [end, ec] = FloatText::Format(text, text + sizeof text, value);
  std::string shortest(text, ec == std::errc() ? end : text);
  double back = 0.0;
  FloatText::Parse(shortest.data(), shortest.data() + shortest.size(), back);
  if (static_cast<float>(back) == value && shortest.find_first_of("eE") == std::string::npos) return shortest;
  std::snprintf(text, sizeof text, "%.150f", static_cast<double>(value));
  std::string exact = text;
  exact.erase(exact.find_last_not_of('0') + 1);
  if (exact.back() == '.') exact.pop_back();
  return exact;
}

bool IsPointerEvent(InputEvent::Kind k) { return k == InputEvent::Kind::Down || k == InputEvent::Kind::Move || k == InputEvent::Kind::Up; }
bool IsTouchEvent(InputEvent::Kind k) { return k == InputEvent::Kind::TouchDown || k == InputEvent::Kind::TouchMove || k == InputEvent::Kind::TouchUp; }
}  // namespace

void InputRecorder::Start() {
  R() = Recording{};
  R().on = true;
}
void InputRecorder::Stop() { R().on = false; }
bool InputRecorder::recording() { return R().on; }
bool InputRecorder::full() { return R().full; }

void InputRecorder::Note(const InputEvent& e) {
  Recording& r = R();
  if (!r.on) return;
  if (e.kind == InputEvent::Kind::Move) {
    // A step sees only where the pointer ended up: a move to where it stands changes nothing,
    // and one that another move follows before the step is never seen.
    if (r.pointer && r.pointer->x == e.x && r.pointer->y == e.y) return;
    if (!r.pending.empty() && r.pending.back().kind == InputEvent::Kind::Move) r.pending.pop_back();
  }
  if (IsPointerEvent(e.kind)) r.pointer = Vector2(e.x, e.y);
  if (IsTouchEvent(e.kind)) r.pointer.reset();
  r.pending.push_back(e);
}

void InputRecorder::NoteAtLastStep(const InputEvent& e) {
  Recording& r = R();
  if (!r.on) return;
  InputEvent stamped = e;
  stamped.time = r.lastStep;
  r.events.push_back(stamped);
}

void InputRecorder::Stamp(double unscaledTime) {
  Recording& r = R();
  r.lastStep = unscaledTime;
  if (!r.on) return;
  for (InputEvent& e : r.pending) {
    e.time = unscaledTime;
    r.events.push_back(e);
  }
  r.pending.clear();
  if (r.events.size() >= InputRecorder::kMaxEvents) {
    r.full = true;
    r.on = false;
    r.events.clear();
  }
}

const std::vector<InputEvent>& InputRecorder::events() { return R().events; }

std::string InputRecorder::ScriptText() {
  std::string text;
  for (const InputEvent& e : R().events) text += Line(e) + "\n";
  return text;
}

std::string InputRecorder::Line(const InputEvent& e) {
  using K = InputEvent::Kind;
  const std::string at = TimeText(e.time) + " ";
  const std::string xy = PositionText(e.x) + " " + PositionText(e.y);
  const std::string finger = std::to_string(e.finger) + " ";
  switch (e.kind) {
    case K::Down: return at + "down " + xy;
    case K::Move: return at + "move " + xy;
    case K::Up: return at + "up " + xy;
    case K::TouchDown: return at + "touch-down " + finger + xy;
    case K::TouchMove: return at + "touch-move " + finger + xy;
    case K::TouchUp: return at + "touch-up " + finger + xy;
    case K::Key: return at + "key " + Input::KeyName(e.key);
    case K::KeyDown: return at + "key-down " + Input::KeyName(e.key);
    case K::KeyUp: return at + "key-up " + Input::KeyName(e.key);
    case K::Focus: return at + "focus " + (e.flag ? "on" : "off");
    case K::Pause: return at + "pause " + (e.flag ? "on" : "off");
    case K::Stall: return at + "stall " + TimeText(e.seconds);
    case K::Quit: return at + "quit";
  }
  return at;
}
