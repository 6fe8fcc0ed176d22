#pragma once
// What the course gives the runner: the bomb on its back and the fever rush that sets it off.
// The runner's prefab keeps the returned controller as its fever rush bar.
class FeverRushController;
class Player;

class RunnerGear {
 public:
  /// Time the fever rush bar takes to fill [Units: s].
  static constexpr float kFeverFillTime = 6.0f;

  /// Hangs the bomb on the runner's body and adds the fever rush to the runner's root. Call
  /// inside a PrefabScope or a scene build.
  static FeverRushController* Equip(Player* runner);
};
