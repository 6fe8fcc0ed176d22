/*
 * Turns a tap into two calls: Press stores the button's centre and Lift releases the pointer
 * there, even if the button has since moved.
 */
#include "autoplay/ButtonTap.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

bool ButtonTap::Press(GameObject* root) {
  Button* button = root ? root->GetComponentInChildren<Button>() : nullptr;
  if (!button) return false;
  const Rect r = button->GetComponent<RectTransform>()->screenRect();
  x_ = r.x + r.width * 0.5f;
  y_ = r.y + r.height * 0.5f;
  Input::PointerDown(x_, y_);
  down_ = true;
  return true;
}

bool ButtonTap::Lift() {
  // A second call finds down_ cleared.
  if (!down_) return false;
  Input::PointerUp(x_, y_);
  down_ = false;
  return true;
}
