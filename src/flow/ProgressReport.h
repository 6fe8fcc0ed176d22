#pragma once
// Adds the game's sections to the run report: each level result as GameManager is about to
// handle it, and the progress record at quit.
#include "platform/core/Behaviour.h"

class ProgressReport : public Behaviour {
 public:
  /// The game quits once this many level results are in [Limit: >= 0; 0 never], so a scripted
  /// run ends with its level instead of playing on to its frame limit.
  static int quitAfterResults;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
};
