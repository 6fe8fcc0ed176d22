#pragma once
// Adds the game's sections to the run report: each level result as GameManager is about to
// handle it, and the progress record at quit.
#include "platform/core/Behaviour.h"

class ProgressReport : public Behaviour {
 public:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
};
