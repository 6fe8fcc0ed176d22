#pragma once
// Visits the wardrobe through the pointer, as a player would, between levels: opens it by the
// HUD's button, turns to the page to buy on, buys a random locked item (which selects it),
// waits for the search to end and closes the wardrobe again. A visit takes the same game time
// every time, so the level's traps stand where they would have after it: during the visit the
// frames are held to the wall clock, on which the search steps wait.
#include <chrono>
#include <string>

#include "autoplay/ButtonTap.h"

class WardrobePlayer {
 public:
  /// From opening the wardrobe to pressing its close button [Units: s of game time].
  static constexpr double kVisitSeconds = 3.5;
  /// When the tab and the unlock button are tapped [Units: s of game time into the visit].
  static constexpr double kTabAt = 0.6;
  static constexpr double kUnlockAt = 1.2;

  /// Whether a visit can buy something now: coins for the price and an item locked on a page.
  static bool CanBuy();
  /// Opens the wardrobe now, to buy on the runner page when `preferSkins` and a skin is locked,
  /// else on the platform page.
  void Begin(bool preferSkins);
  /// One frame of input; true once the wardrobe is closed again.
  bool Pump();
  /// What was bought, as "skin 3" or "theme 5"; empty when nothing was.
  const std::string& bought() const { return bought_; }

 private:
  double Elapsed() const;

  int page_ = 0;
  double startedAt_ = 0.0;
  std::chrono::steady_clock::time_point wallStart_;
  bool opened_ = false, turned_ = false, unlocked_ = false, closed_ = false;
  ButtonTap tap_;
  int coinsBefore_ = 0;
  std::string bought_;
};
