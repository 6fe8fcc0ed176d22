#pragma once
// The chest room of the main scene, hidden until the room opens: its 3D stage (a camera of its
// own far from the course, looking at nine chests on three shelves) and its 2D layer over it
// (the best prize banner, a press area, coin amount and prize icon over each chest, the row of
// three keys and the leave and get-keys buttons). The 2D layer is matched to the screen's
// height like the stage's camera, so each chest's widgets stay over its chest on any screen.
// One object holds both, so showing the UI manager's room shows all of it; while shown it
// hides the result panels, which would draw over its stage.
class KeyManager;
class SkinManager;
class UIManager;

class ChestRoomCanvas {
 public:
  /// Over the result panels, under the flying coins, the toasts and the video.
  static constexpr int kSortOrder = 20;
  /// Call after the HUD, the result panels and the wardrobe, whose icons the prizes show, are
  /// built.
  static KeyManager* Build(UIManager& ui, const SkinManager& wardrobe);
};
