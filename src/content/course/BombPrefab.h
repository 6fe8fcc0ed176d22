#pragma once
// The runner's bomb: a small glowing orange sphere on the runner's back (tagged "Bomb", a trigger
// sphere on a kinematic body, so tiles and chasers see it wherever it is). When it goes off it is
// left behind where it was and swells to a fading sphere 14 m across over 3 s.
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
