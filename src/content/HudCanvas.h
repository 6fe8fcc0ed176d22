#pragma once
// The in-game HUD of the main scene: a screen canvas under the UI manager, holding the level
// caption, the key and coin counters, the road map, the fever rush bar, the settings and
// wardrobe buttons and the tutorial hint.
class UIManager;

class HudCanvas {
 public:
  static UIManager* Build();
};
