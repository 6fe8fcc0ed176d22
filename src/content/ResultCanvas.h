#pragma once
// The result panels of the main scene, on their own canvas over the HUD: the success panel
// (banner, the video claim and the plain claim) and the failure panel (banner, sad face, skip by
// video and retry), handed to the UI manager. Both start hidden.
class UIManager;

class ResultCanvas {
 public:
  static void Build(UIManager& ui);
  /// Over the HUD, under the flying coins, the toasts and the loading screen.
  static constexpr int kSortOrder = 10;
};
