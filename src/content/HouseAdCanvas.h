#pragma once
// The house ads' screen, over everything else (the HUD, the result panels, the toasts and the
// loading screen), with the desktop's rewarded-video SDK on its root: a full-screen
// advertisement of the game itself, where the runner flees a crowd of chasers under a turning
// sunburst, the title bounces and "PLAY NOW" pulses; a countdown ring top left; the early
// close "HouseAdSkip" top right while the video plays, and the close button "HouseAdClose" in
// its place once it has played. A bot finds both by name and presses the centre of their
// RectTransform::screenRect().
class HouseAdVideo;

class HouseAdCanvas {
 public:
  static constexpr const char* kCloseName = "HouseAdClose";
  static constexpr const char* kSkipName = "HouseAdSkip";
  /// Over the loading screen's 100.
  static constexpr int kSortOrder = 200;

  static HouseAdVideo* Build();
};
