#pragma once
// The toasts' own screen canvas, over the HUD and its panels but under the loading screen, with
// the notification manager and its toast template: a dark rounded panel with a soft shadow and
// one bold outlined line, which pops up, stays and shrinks away over its two seconds.
class InGameNotificationManager;

class ToastCanvas {
 public:
  /// Where on the canvas a toast sits: above the middle, clear of the runner and of the HUD's
  /// top row [Units: canvas units from the centre].
  static constexpr float kToastY = 440.0f;
  /// The area the toasts appear in; what the device layouts adjust.
  static constexpr const char* kAreaName = "ToastArea";

  static InGameNotificationManager* Build();
};
