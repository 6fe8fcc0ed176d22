/*
 * Runs the click handlers and, on each LateUpdate, recolours the target graphic from the
 * interactable and pressed states.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

// Safe to repeat, since Awake searches only while no target is set.
void Button::Start() { Awake(); }

void Button::Click() {
  AudioSystem::Cue("click");
  // A copy: a handler may add or remove handlers, or destroy the button.
  std::vector<std::function<void()>> handlers = onClick;
  for (auto& h : handlers) {
    if (h) h();
  }
}

// Forgets a press in progress, so the button does not come back looking pressed.
void Button::OnDisable() {
  pressed_ = false;
  over_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Not interactable outranks pressed.
  g->tint = !interactable ? disabledColor : (isPressed() ? pressedColor : normalColor);
}
