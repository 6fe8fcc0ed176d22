/*
 * Folds pointer, touch, key and stick events into one state that game code polls during a frame.
 * Input and Screen share that single state and no lock guards it, so feeding and reading belong on
 * one thread. A frame starts with BeginFrame, which drops the old edges; the feeding calls then
 * set new ones, and the queries read them until the next BeginFrame. Pointer, touch and key
 * changes are noted with InputRecorder before they alter the state, while stick and screen changes
 * are not.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/input/InputRecorder.h"

namespace {
// Two kinds of field live here: edges that last one frame (mouseDown, mouseUp, pressed) and levels
// that stay until an event changes them. A new edge must also be cleared in BeginFrame.
struct State {
  bool mouseHeld = false;
  bool mouseDown = false;
  bool mouseUp = false;
  Vector3 mouse;
  // -1 while no finger drives the pointer; TouchDown takes any negative value as free.
  int primaryFinger = -1;
  std::vector<Touch> touches;
  std::set<KeyCode> held;
  std::set<KeyCode> pressed;
  float stickX = 0.0f;
  float stickY = 0.0f;
  int width = 1080;
  int height = 1920;
  float dpi = 0.0f;
  int originX = 0;
  int originY = 0;
};
// Built on first use, so a call made during static initialisation still finds it ready.
State& S() {
  static State s;
  return s;
}
// The pointer leads into the vector, so it must not be kept across a push_back or erase on
// touches. Null when the finger has no entry.
Touch* FindTouch(int fingerId) {
  for (auto& t : S().touches) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}
}  // namespace

// Only button 0 exists; any other number reads as false here and in the two below.
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vector3 Input::mousePosition() { return S().mouse; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside 0 to touchCount() - 1 throws std::out_of_range; a negative one becomes a huge
// size_t and throws too.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
// A key pressed and released within one frame still reads true here, though GetKey is already
// false, because KeyUp leaves the pressed set alone.
bool Input::GetKeyDown(KeyCode key) { return S().pressed.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
// Only the edge goes: GetKey stays true, and repeats of the held key cannot bring the press back.
void Input::UseKeyDown(KeyCode key) { S().pressed.erase(key); }

namespace {
// Subtracting the zone before rescaling avoids a jump at its edge. With a zone of 0.2, a push of
// 0.2 gives 0, 0.6 gives 0.4 / 0.8 = 0.5 and -1 gives -1.
float BeyondDeadZone(float v) {
  const float beyond = std::abs(v) - Input::kStickDeadZone;
  if (beyond <= 0.0f) return 0.0f;
  return std::copysign(beyond / (1.0f - Input::kStickDeadZone), v);
}
}  // namespace

float Input::GetStickX() { return BeyondDeadZone(S().stickX); }
float Input::GetStickY() { return BeyondDeadZone(S().stickY); }

void Input::StickMove(float x) { S().stickX = std::clamp(x, -1.0f, 1.0f); }
void Input::StickMoveY(float y) { S().stickY = std::clamp(y, -1.0f, 1.0f); }

// Must run before the frame's events are fed, or it would wipe their edges. Held keys, the held
// pointer and the stick carry over.
void Input::BeginFrame() {
  State& s = S();
  s.mouseDown = false;
  s.mouseUp = false;
  s.pressed.clear();
  // Ended touches were seen for one frame; the rest stand still until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
}

namespace {
// The pointer's own state; touches drive it too, without being noted as pointer events.
void PointerDownState(float x, float y) {
  State& s = S();
  s.mouse = Vector3(x, y, 0.0f);
  // A second down without an up between them moves the pointer but gives no new edge.
  if (!s.mouseHeld) s.mouseDown = true;
  s.mouseHeld = true;
}
void PointerMoveState(float x, float y) { S().mouse = Vector3(x, y, 0.0f); }
void PointerUpState(float x, float y) {
  State& s = S();
  s.mouse = Vector3(x, y, 0.0f);
  // An up without a down gives no edge. A down and up in one frame leave both edges set and the
  // pointer not held.
  if (s.mouseHeld) s.mouseUp = true;
  s.mouseHeld = false;
}
void NotePosition(InputEvent::Kind kind, int fingerId, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.finger = fingerId;
  e.x = x;
  e.y = y;
  InputRecorder::Note(e);
}
void NoteKey(InputEvent::Kind kind, KeyCode key) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  InputRecorder::Note(e);
}
}  // namespace

void Input::PointerDown(float x, float y) {
  NotePosition(InputEvent::Kind::Down, 0, x, y);
  PointerDownState(x, y);
}

void Input::PointerMove(float x, float y) {
  NotePosition(InputEvent::Kind::Move, 0, x, y);
  PointerMoveState(x, y);
}

void Input::PointerUp(float x, float y) {
  NotePosition(InputEvent::Kind::Up, 0, x, y);
  PointerUpState(x, y);
}

void Input::TouchDown(int fingerId, float x, float y) {
  NotePosition(InputEvent::Kind::TouchDown, fingerId, x, y);
  State& s = S();
  // A finger that lifts and lands again within one frame still has its ended entry; reusing it
  // keeps one entry per id.
  if (Touch* t = FindTouch(fingerId)) {
    t->position = Vector2(x, y);
    t->phase = TouchPhase::Began;
  } else {
    s.touches.push_back({fingerId, Vector2(x, y), Vector2::zero(), TouchPhase::Began});
  }
  // Later fingers leave the pointer alone. When the first one lifts, those still down do not
  // inherit it; the next TouchDown claims it.
  if (s.primaryFinger < 0) {
    s.primaryFinger = fingerId;
    PointerDownState(x, y);
  }
}

void Input::TouchMove(int fingerId, float x, float y) {
  NotePosition(InputEvent::Kind::TouchMove, fingerId, x, y);
  if (Touch* t = FindTouch(fingerId)) {
    t->deltaPosition = Vector2(glm::vec2(x, y) - glm::vec2(t->position));
    t->position = Vector2(x, y);
    // A touch that lands and moves in the same frame stays Began, so readers do not miss its
    // start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
  if (S().primaryFinger == fingerId) PointerMoveState(x, y);
}

void Input::TouchUp(int fingerId, float x, float y) {
  NotePosition(InputEvent::Kind::TouchUp, fingerId, x, y);
  if (Touch* t = FindTouch(fingerId)) {
    t->position = Vector2(x, y);
    // The entry stays, and touchCount counts it, until the next BeginFrame removes it.
    t->phase = TouchPhase::Ended;
  }
  if (S().primaryFinger == fingerId) {
    S().primaryFinger = -1;
    PointerUpState(x, y);
  }
}

void Input::KeyDown(KeyCode key) {
  State& s = S();
  // A held key's repeats change nothing.
  if (s.held.count(key)) return;
  NoteKey(InputEvent::Kind::KeyDown, key);
  s.pressed.insert(key);
  s.held.insert(key);
}

void Input::KeyUp(KeyCode key) {
  if (!S().held.count(key)) return;
  NoteKey(InputEvent::Kind::KeyUp, key);
  S().held.erase(key);
}

void Input::Reset() {
  // A copy, not a reference, because the next line overwrites the state it is read from.
  const State screen = S();
  S() = State{};
  S().width = screen.width;
  S().height = screen.height;
  S().dpi = screen.dpi;
  S().originX = screen.originX;
  S().originY = screen.originY;
}

namespace {
const std::map<std::string, KeyCode>& KeyNames() {
  static const std::map<std::string, KeyCode> names = {
      {"space", KeyCode::Space}, {"escape", KeyCode::Escape}, {"return", KeyCode::Return}, {"tab", KeyCode::Tab},
      {"left shift", KeyCode::Shift}, {"right shift", KeyCode::Shift}, {"shift", KeyCode::Shift}, {"left", KeyCode::Left},
      {"right", KeyCode::Right}, {"up", KeyCode::Up},         {"down", KeyCode::Down},     {"f1", KeyCode::F1},
      {"f2", KeyCode::F2},       {"f3", KeyCode::F3},         {"f11", KeyCode::F11},       {"a", KeyCode::A},         {"b", KeyCode::B},
      {"d", KeyCode::D},         {"s", KeyCode::S},           {"v", KeyCode::V},           {"w", KeyCode::W},           {"c", KeyCode::C},
      {"n", KeyCode::N},         {"p", KeyCode::P},           {"r", KeyCode::R},           {"pad_a", KeyCode::PadA},    {"pad_start", KeyCode::PadStart},
      {"pad_b", KeyCode::PadB},  {"pad_back", KeyCode::PadBack}, {"pad_up", KeyCode::PadUp},   {"pad_down", KeyCode::PadDown},
      {"pad_left", KeyCode::PadLeft}, {"pad_right", KeyCode::PadRight},
  };
  return names;
}
}  // namespace

KeyCode Input::KeyFromName(const std::string& name) {
  auto it = KeyNames().find(name);
  return it == KeyNames().end() ? KeyCode::None : it->second;
}

std::string Input::KeyName(KeyCode key) {
  // The map runs in alphabetical order, so the search below would find "left shift" first, and its
  // space would split it into two tokens in a script.
  if (key == KeyCode::Shift) return "shift";
  for (const auto& [name, code] : KeyNames()) {
    if (code == key) return name;
  }
  return "";
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
int Screen::originX() { return S().originX; }
int Screen::originY() { return S().originY; }
void Screen::SetOrigin(int x, int y) {
  S().originX = x;
  S().originY = y;
}
