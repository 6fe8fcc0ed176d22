#pragma once
// What a player started from the desktop's menu sees when the game cannot start: no terminal
// shows stderr there, so the reason and what to do also go into SDL's simple message box. Tests
// put a recording stand-in in the box's place.
#include <functional>
#include <string>

class ErrorBox {
 public:
  using StandIn = std::function<void(const std::string& title, const std::string& text)>;

  /// Shows `text` under the title "Runaway cannot start"; false when no box could be shown
  /// (no display at all), which the log line beside it makes up for.
  static bool Show(const std::string& text);
  /// Takes the box's place until cleared with nullptr.
  static void SetStandIn(StandIn standIn);

  static constexpr const char* kTitle = "Runaway cannot start";
};
