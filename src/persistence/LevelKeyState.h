#pragma once
// The state of the current level's key.

class LevelKeyState {
 public:
  /// Picked up in this level; stays true across retries and falls when the level is passed.
  bool isLevelKeyCollected = false;
};
