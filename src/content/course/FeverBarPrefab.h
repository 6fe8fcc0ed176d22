#pragma once
// The HUD's fever rush bar, near the top of the screen: a dark rounded track, an orange fill
// growing from the left, and a round icon at its left end (a ring until the bar has fired, a
// star after). Its Animator: "Idle" keeps it folded away, "Action" pops it open, "Hide" folds
// it away again.
class Animator;
class Image;
class Transform;
class UIManager;
struct Sprite;

class FeverBarPrefab {
 public:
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
