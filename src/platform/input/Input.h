#pragma once
// Pointer, touch and key state for the current frame, fed by the application (SDL events or an
// input script). Positions are pixels with the origin at the bottom left.
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// Keys of the keyboard, and the game controller's buttons (its face buttons A and B, start,
/// back and the d-pad).
enum class KeyCode {
  None, Space, Escape, Return, Tab, Shift, Left, Right, Up, Down, F1, F2, F3, F11, A, B, C, D, N, P, R, S, V, W,
  PadA, PadB, PadStart, PadBack, PadUp, PadDown, PadLeft, PadRight
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  /// The game controller's left stick across, -1 (left) to 1 (right): 0 within the dead zone,
  /// and the travel beyond it spread over the whole range, so a slight push steers slightly.
  static float GetStickX();
  /// The left stick up and down, -1 (down) to 1 (up), read as GetStickX.
  static float GetStickY();
  /// A press this frame has been answered (Esc closed a dialog): later readers in this frame see
  /// none, so one press does one thing.
  static void UseKeyDown(KeyCode key);

  // The feeding side: called by the application between frames, or by tests.
  /// Starts a new frame: down and up edges of the last frame are cleared.
  static void BeginFrame();
  static void PointerDown(float x, float y);
  static void PointerMove(float x, float y);
  static void PointerUp(float x, float y);
  /// Touches also drive the primary pointer (the first finger down), as on phones.
  static void TouchDown(int fingerId, float x, float y);
  static void TouchMove(int fingerId, float x, float y);
  static void TouchUp(int fingerId, float x, float y);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  /// The left stick's raw position across, -1 to 1 (values beyond are held at the ends).
  static void StickMove(float x);
  /// The left stick's raw position up and down, -1 (down) to 1 (up).
  static void StickMoveY(float y);
  static void Reset();

  /// How far the stick may rest off its centre and still read 0 [Range: 0..1).
  static constexpr float kStickDeadZone = 0.2f;

  /// Names used by input scripts: "space", "escape", "tab", "left", "f11", "a", "pad_a",
  /// "pad_b", "pad_start", "pad_back", "pad_up"...; both shift keys are "shift".
  static KeyCode KeyFromName(const std::string& name);
  /// The name KeyFromName reads back as `key`; empty for None.
  static std::string KeyName(KeyCode key);
};

class Screen {
 public:
  static int width();
  static int height();
  /// Dots per inch, 0 when unknown.
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  /// Where the game's picture of width() x height() starts in the window's drawable, from its
  /// bottom left; the drawable around it shows bars [Units: px].
  static int originX();
  static int originY();
  static void SetOrigin(int x, int y);
};
