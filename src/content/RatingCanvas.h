#pragma once
// The rating dialog, over the HUD, the result panels, the toasts and the flying coins (under
// the loading screen and the house ads), with the desktop's rating plugin on its root: a card
// asking "ENJOYING RUNAWAY?", five stars to tap, "RATE" (pressable once a star is lit), and
// "LATER" and "NEVER" below. A veil behind the card takes every press. A bot finds the answers
// by name and presses the centre of their RectTransform::screenRect().
class RatingDialog;

class RatingCanvas {
 public:
  static constexpr const char* kRateName = "RatingRate";
  static constexpr const char* kLaterName = "RatingLater";
  static constexpr const char* kNeverName = "RatingNever";
  /// The stars are "RatingStar1" to "RatingStar5".
  static constexpr const char* kStarName = "RatingStar";
  /// Over the flying coins' 60, under the loading screen's 100.
  static constexpr int kSortOrder = 80;

  static RatingDialog* Build();
};
