#pragma once
// A timed list of input events read from a text file (format: docs/input-script.md). Tests and
// the autoplay bot drive the game through it, exactly as a player's pointer would.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

struct InputEvent {
  enum class Kind { Down, Move, Up, TouchDown, TouchMove, TouchUp, Key, KeyDown, KeyUp, Focus, Pause, Stall, Quit };
  double time = 0.0;  ///< [Units: s] of unscaled time since start-up
  Kind kind = Kind::Down;
  float x = 0.0f, y = 0.0f;  ///< [Units: px] origin bottom left
  int finger = 0;
  KeyCode key = KeyCode::None;
  bool flag = false;  ///< focus gained / paused
  double seconds = 0.0;  ///< [Units: s] how long a stall holds the machine
};

class InputScript {
 public:
  /// Parses a script; on failure returns nothing and sets `error` to "FILE:LINE: what is wrong".
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
  static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName, std::string& error);

  void Add(const InputEvent& e);
  /// Events due at or before `time` that have not been taken yet, in script order.
  std::vector<InputEvent> TakeDue(double time);
  /// Applies pointer, touch and key events to Input; returns the others (focus, pause, stall,
  /// quit).
  std::vector<InputEvent> ApplyDue(double time);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};
