#pragma once
// Keys that change the progress record the way later game screens will, so that scripted runs
// can reach saved states: F1 pays 100 coins as a claim does, flying from the screen's centre to
// the counter (credited and committed at once, like every credit), F2 unlocks the next locked
// runner skin, F3 flips the haptics switch, N ends the level as won
// before its run starts, V shows a rewarded video
// that pays nothing, R shows the rating dialog whatever the level (unless it was answered for
// good or postponed), W shows a toast (each press the next message, so the pool and every text
// can be seen).
#include "platform/core/Behaviour.h"

class DeveloperKeys : public Behaviour {
 public:
  /// [Units: coins] per F1 press.
  int coinsPerPress = 100;

  void Update() override;

 private:
  void PayCoins();
  int nextToast_ = 0;
};
