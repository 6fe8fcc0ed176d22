#pragma once
// The runner's bomb: a small orange sphere on the runner's back, child 0 "Shell" (the root is
// tagged "Bomb", a trigger sphere on a kinematic body, so tiles and chasers see it wherever it
// is). When it goes off it is left behind where it was, the shell is hidden, and the root's own
// renderer, a flat shock ring, shows and swells to 14 m across over 3 s, fading.
class BombController;
class Player;
class Transform;

class BombPrefab {
 public:
  /// Local scale at the end of the swell.
  static constexpr float kExpandedScale = 14.0f;

  /// Builds the bomb under `mount` (the runner's body) for `runner`. Call inside a PrefabScope
  /// or a scene build.
  static BombController* Build(Transform* mount, Player* runner);
};
