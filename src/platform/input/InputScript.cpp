#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
bool ReadFloat(std::istringstream& in, float& out) { return static_cast<bool>(in >> out); }
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot open the input script";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  return Parse(buffer.str(), path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  double lastTime = 0.0;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    auto fail = [&](const std::string& what) {
      error = sourceName + ":" + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    InputEvent e;
    try {
      size_t used = 0;
      e.time = std::stod(first, &used);
      if (used != first.size()) return fail("bad time '" + first + "'");
    } catch (...) {
      return fail("bad time '" + first + "'");
    }
    if (e.time < lastTime) return fail("times must not go backwards");
    lastTime = e.time;
    std::string verb;
    if (!(in >> verb)) return fail("missing action after the time");
    using K = InputEvent::Kind;
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : K::Up;
      if (!ReadFloat(in, e.x) || !ReadFloat(in, e.y)) return fail(verb + " needs x and y");
    } else if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up") {
      e.kind = verb == "touch-down" ? K::TouchDown : verb == "touch-move" ? K::TouchMove : K::TouchUp;
      if (!(in >> e.finger) || !ReadFloat(in, e.x) || !ReadFloat(in, e.y)) return fail(verb + " needs a finger id, x and y");
    } else if (verb == "key") {
      std::string name;
      if (!(in >> name)) return fail("key needs a key name");
      e.kind = K::Key;
      e.key = Input::KeyFromName(name);
      if (e.key == KeyCode::None) return fail("unknown key '" + name + "'");
    } else if (verb == "focus" || verb == "pause") {
      std::string state;
      if (!(in >> state) || (state != "on" && state != "off")) return fail(verb + " needs on or off");
      e.kind = verb == "focus" ? K::Focus : K::Pause;
      e.flag = state == "on";
    } else if (verb == "quit") {
      e.kind = K::Quit;
    } else {
      return fail("unknown action '" + verb + "'");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected '" + extra + "'");
    script.events_.push_back(e);
  }
  return script;
}

void InputScript::Add(const InputEvent& e) {
  auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.time,
                             [](double t, const InputEvent& ev) { return t < ev.time; });
  events_.insert(it, e);
}

std::vector<InputEvent> InputScript::TakeDue(double time) {
  std::vector<InputEvent> due;
  // A small tolerance so that an event at 0.5 s is taken on the frame that starts at 0.5 s.
  while (next_ < events_.size() && events_[next_].time <= time + 1e-9) due.push_back(events_[next_++]);
  return due;
}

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
      case K::Key:
        Input::KeyDown(e.key);
        Input::KeyUp(e.key);
        break;
      default: others.push_back(e); break;
    }
  }
  return others;
}
