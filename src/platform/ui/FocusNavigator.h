#pragma once
// Menus without a mouse: moves a focus over the buttons a pointer could press now and presses
// the focused one, from the keyboard or a game controller.
//  - Tab (with shift: backwards) steps through them in reading order; the arrows, the d-pad and
//    the left stick move to the nearest one that way.
//  - Return, space or the controller's A press the focused button.
//  - Esc, B or Back press the screen's way back (a button marked cancel), else hide the focus.
// The first key only shows the focus (a ring round the button); a mouse or touch press hides
// it. While the game waits for a run's first press, the keys that start and steer the run
// (left, right, the controller's A and its stick across) stay the run's until the player shows
// the focus on purpose. Runs before the behaviours that read those keys, and takes each key it
// answers, so one press does one thing.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Button;
class GameObject;
enum class KeyCode;

class FocusNavigator final : public Behaviour {
 public:
  /// Set by the game: true while its run takes the keys that start and steer it. Never true
  /// while the engine is paused.
  std::function<bool()> runTakesKeys;

  // The pause screen's buttons are pressed while the game stands still.
  FocusNavigator() { updatesWhilePaused = true; }

  /// The buttons a pointer could press now: active, enabled and interactable, on an enabled
  /// canvas, with nothing over their centre; the topmost canvas first, each in reading order.
  static std::vector<Button*> Reachable();

  /// The button with the focus, or nullptr.
  Button* focused() const { return focus_.get(); }
  /// Whether the ring shows (the player is moving the focus).
  bool ringShown() const { return shown_ && focus_; }
  /// The ring's object while it exists (a child of the focused button).
  GameObject* ring() const { return ring_.get(); }

  void Update() override;
  /// Puts the ring round the focused button, or hides it.
  void LateUpdate() override;

 private:
  /// The direction the keys and the stick ask for this frame (a unit axis), or zero; the keys
  /// that asked go into `taken`. With `runKeys` left, right and the stick across are the run's.
  Vector2 AskedDirection(bool runKeys, std::vector<KeyCode>& taken);
  void Move(const std::vector<Button*>& buttons, const Vector2& direction);
  void Step(const std::vector<Button*>& buttons, int by);
  bool Back(const std::vector<Button*>& buttons);

  Ref<Button> focus_;
  bool shown_ = false;
  Ref<GameObject> ring_;
  /// The stick has flicked and not come back to its centre yet: one flick, one step.
  bool stickLatched_ = false;
};
