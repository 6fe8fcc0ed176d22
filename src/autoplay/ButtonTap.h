#pragma once
// A finger's tap on a button, as the screen players make them: down on the button's centre
// in one frame, up in the next.
class GameObject;

class ButtonTap {
 public:
  /// Puts the finger down on the first button under `root`; false when there is none.
  bool Press(GameObject* root);
  /// Lifts a finger that is down; true when one was (the frame was spent lifting it).
  bool Lift();

 private:
  bool down_ = false;
  float x_ = 0.0f, y_ = 0.0f;
};
