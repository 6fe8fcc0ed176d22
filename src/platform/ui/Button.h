#pragma once
// A pressable widget: clicks when the pointer is released over the same button it was pressed
// on. Its target graphic is tinted while pressed or not interactable.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Graphic;

class Button final : public Behaviour {
 public:
  /// Run in order on every click.
  std::vector<std::function<void()>> onClick;
  /// A button that is not interactable takes presses (they do not reach what lies behind)
  /// but never clicks.
  bool interactable = true;
  /// The screen's way back (a close, a "no thanks", a resume): Esc and the controller's B or
  /// Back press it while it can be reached.
  bool cancel = false;
  /// What the tint applies to; the graphic on this object when left unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);

  /// Pressed and the pointer still over it.
  bool isPressed() const { return pressed_ && over_; }
  /// Runs the click handlers, as a release over the button does.
  void Click();

  void Awake() override;
  /// Finds the target graphic when the button was added before its image.
  void Start() override;
  void OnDisable() override;
  /// Applies the tint of the current state.
  void LateUpdate() override;

 private:
  friend class EventSystem;
  void ApplyTint();
  bool pressed_ = false;
  bool over_ = false;
};
