#pragma once
// Ties the fever rush to the runner: the bar opens when the runner starts running and stops
// filling when the runner is caught or the level is won.
#include "platform/core/Behaviour.h"

class FeverRushController;
class Player;

class FeverRushStarter : public Behaviour {
 public:
  Player* player = nullptr;
  FeverRushController* feverRush = nullptr;

  void Update() override;

 private:
  bool started_ = false;
  bool stopped_ = false;
};
