/*
 * Hit-tests the UI and turns the pointer's press and release into button clicks. Update handles
 * press, hover and release in that order, so a press and release within one frame still click. The
 * armed button is kept in pressed_, and its own pressed and over flags are kept in step from here.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace {
Vector2 PointerPosition() {
  Vector3 p = Input::mousePosition();
  return {p.x, p.y};
}
}  // namespace

Button* EventSystem::ButtonAt(GameObject* hit) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    if (auto* b = t->gameObject()->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

EventSystem* EventSystem::current() {
  UiRegistry* r = UiRegistry::Find();
  return r ? r->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UiRegistry::Get().Add(this); }

void EventSystem::OnDisable() {
  if (UiRegistry* r = UiRegistry::Find()) r->Remove(this);
  // Disarms the held button, so it does not stay marked as pressed and a later release clicks
  // nothing.
  if (Button* b = pressed_.get()) {
    b->pressed_ = false;
    b->over_ = false;
  }
  pressed_ = nullptr;
}

GameObject* EventSystem::RaycastTop(const Vector2& screenPoint) {
  UiRegistry* r = UiRegistry::Find();
  if (!r) return nullptr;
  std::vector<Canvas*> canvases = r->CanvasesInDrawOrder();
  std::vector<Canvas::Item> items;
  // Both lists are in drawing order, so walking them backwards makes the first hit the topmost.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    items.clear();
    (*c)->Collect(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->graphic->raycastTarget) continue;
      Vector2 local;
      // Invert fails for an element scaled to zero, which therefore is never hit.
      if (it->toScreen.Invert(screenPoint, local) && it->rect.Contains(local)) return it->graphic->gameObject();
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(PointerPosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
  }
  return false;
}

void EventSystem::Update() {
  Vector2 at = PointerPosition();
  if (Input::GetMouseButtonDown(0)) Press(at);
  // Tested anew each frame while held: sliding off clears the flag, sliding back sets it again.
  if (Button* b = pressed_.get()) b->over_ = ButtonAt(RaycastTop(at)) == b;
  if (Input::GetMouseButtonUp(0)) Release(at);
}

void EventSystem::Press(const Vector2& at) {
  Button* b = ButtonAt(RaycastTop(at));
  selected_ = b ? b->gameObject() : nullptr;
  if (Button* old = pressed_.get()) old->pressed_ = false;
  pressed_ = nullptr;
  // A button that is not interactable has become the selection by now, but is not armed.
  if (!b || !b->interactable) return;
  pressed_ = b;
  b->pressed_ = true;
  b->over_ = true;
}

void EventSystem::Release(const Vector2& at) {
  Button* b = pressed_.get();
  pressed_ = nullptr;
  if (!b) return;
  b->pressed_ = false;
  b->over_ = false;
  // Interactable is checked again because it may have changed since the press.
  if (ButtonAt(RaycastTop(at)) == b && b->interactable) b->Click();
}
