/*
 * Builds the bomb under the runner's `player` and puts the fever controller, fill time set, on its
 * root.
 */
#include "content/course/RunnerGear.h"

#include "content/course/BombPrefab.h"
#include "course/FeverRushController.h"
#include "runner/Player.h"

FeverRushController* RunnerGear::Equip(Player* runner) {
  BombPrefab::Build(runner->player, runner);
  auto* fever = runner->gameObject()->AddComponent<FeverRushController>();
  fever->totalAnimTime = kFeverFillTime;
  return fever;
}
