#pragma once
// The HUD's fever rush bar, at the top left under the keys: a light frame round a bluish empty
// track, an orange fill growing from the left under the caption "FEVER", and a round icon at
// its left end (a ring until the bar has fired, a star after). Its Animator: "Idle" keeps it folded away, "Action" pops it open, "Hide" folds
// it away again.
class Animator;
class Image;
class Transform;
class UIManager;
struct Sprite;

class FeverBarPrefab {
 public:
  /// The bar's centre from the canvas's left edge, leaving the HUD margin left of its icon
  /// [Units: canvas units].
  static constexpr float kLeftX = 40.0f + 56.0f + 105.0f;

  struct Widgets {
    Animator* animator = nullptr;
    Image* front = nullptr;
    Image* icon = nullptr;
    const Sprite* iconActive = nullptr;
    const Sprite* iconPassive = nullptr;

    /// Hands the widgets to the HUD manager, where the fever rush finds them.
    void AssignTo(UIManager& ui) const;
  };

  /// Builds the bar under `canvas` (a root canvas of the 1080 × 1920 reference screen). Call
  /// inside a PrefabScope or a scene build.
  static Widgets Build(Transform* canvas);
};
