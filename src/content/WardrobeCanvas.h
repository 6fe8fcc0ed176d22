#pragma once
// The wardrobe of the main scene: its canvas over the HUD (title, close button, and a bottom
// sheet with the two page tabs, a 4 x 2 grid of item slots, the selected item's frame, the
// unlock button with its price and the video claim button) and its 3D stage far below the
// course: the eight skins' preview models on a podium whose top is a small course tile in the
// selected theme, seen by the wardrobe's own camera over the level's. Everything starts hidden.
class SkinManager;
class UIGoldManager;
class UIManager;

class WardrobeCanvas {
 public:
  /// Over the HUD and the result panels, under the flying coins and the toasts.
  static constexpr int kSortOrder = 20;
  /// The height of the stage's podium, beyond the far plane of any level camera; it stands
  /// over the origin [Units: m].
  static constexpr float kStageHeight = -2000.0f;

  /// Builds the wardrobe, hands its panels to the UI manager and wires the HUD's wardrobe
  /// button; `gold` pays the video claim.
  static SkinManager* Build(UIManager& ui, UIGoldManager* gold);
};
