#pragma once
// The in-game HUD of the main scene: a screen canvas under the UI manager, holding the fever
// rush bar.
class UIManager;

class HudCanvas {
 public:
  static UIManager* Build();
};
