#pragma once
// Keeps every input event the game is fed (pointer, touch, keys, focus, pause, stalls) with the
// start of the step that sees it, and writes them back as an input script that feeds the same
// steps the same input. Pointer moves that no step would see are left out.
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

class InputRecorder {
 public:
  /// Events kept at most: a replay holds the input from start-up, so a long session's would grow
  /// without end; about a quarter of an hour of dragging.
  static constexpr size_t kMaxEvents = 60000;

  /// Starts keeping events, forgetting any kept before.
  static void Start();
  static void Stop();
  static bool recording();
  /// True once kMaxEvents were kept: the recording stopped there.
  static bool full();
  /// An event fed to the game now; it is seen by the next step to start.
  static void Note(const InputEvent& e);
  /// An event that belongs to the step that has just started (a stall found after it).
  static void NoteAtLastStep(const InputEvent& e);
  /// The step starting at `unscaledTime` [Units: s] takes the events noted since the last one.
  static void Stamp(double unscaledTime);
  static const std::vector<InputEvent>& events();
  /// The events as input-script lines.
  static std::string ScriptText();
  /// One event as an input-script line, its numbers read back to the same values.
  static std::string Line(const InputEvent& e);
};
