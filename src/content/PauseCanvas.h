#pragma once
// The pause screen's canvas: a veil over the game with "PAUSED" and the Resume, Sound and Quit
// buttons, and the question Quit asks first; above the HUD and its panels, under the house ads.
class HouseAdScreen;
class PauseScreen;

class PauseCanvas {
 public:
  static constexpr int kSortOrder = 150;
  /// The buttons' objects, by name.
  static constexpr const char* kResumeName = "Resume";
  static constexpr const char* kSoundName = "Sound";
  static constexpr const char* kQuitName = "Quit";
  static constexpr const char* kQuitYesName = "QuitYes";
  static constexpr const char* kQuitNoName = "QuitNo";

  static PauseScreen* Build(HouseAdScreen* houseAd);
};
