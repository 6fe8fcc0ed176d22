#pragma once
// Routes the primary pointer and touches to the UI: answers whether a pointer is over a widget,
// presses and clicks buttons, and keeps the selected object. One per scene is enough; the one
// enabled last is current.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Button;
class GameObject;

class EventSystem final : public Behaviour {
 public:
  // Buttons answer while the game is paused: a pause screen's own buttons resume it.
  EventSystem() { updatesWhilePaused = true; }

  /// The enabled event system that was enabled last, or nullptr.
  static EventSystem* current();

  /// True when the primary pointer (the mouse, or the first finger down) is over an active
  /// raycast-target graphic of an enabled canvas.
  bool IsPointerOverGameObject() const;
  /// The same for the touch with this finger id, this frame; false when there is no such touch.
  bool IsPointerOverGameObject(int fingerId) const;
  /// The selectable object (a button) last pressed; cleared by a press on nothing selectable.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  /// The object of the topmost raycast target under a screen point [Units: px, origin bottom
  /// left], or nullptr. Canvases are searched from the highest sort order down, and within a
  /// canvas later siblings (drawn on top) first.
  static GameObject* RaycastTop(const Vector2& screenPoint);
  /// The first active and enabled button on the hit object or above it, or nullptr: what a
  /// press there presses.
  static Button* ButtonAt(GameObject* hit);

  void OnEnable() override;
  void OnDisable() override;
  /// Reads this frame's pointer edges: a press arms the button under it, a release over the
  /// same button clicks it.
  void Update() override;

 private:
  void Press(const Vector2& at);
  void Release(const Vector2& at);

  Ref<Button> pressed_;
  Ref<GameObject> selected_;
};
