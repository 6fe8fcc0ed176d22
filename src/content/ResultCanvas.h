#pragma once
// The result panels of the main scene, on their own canvas over the HUD: the success panel
// (banner, the skin progress bar, the video claim and the plain claim) and the failure panel
// (banner, sad face, skip by video and retry), handed to the UI manager; and on a canvas over
// them the skin reveal (title, keep by video, lose). All start hidden.
class UIManager;

class ResultCanvas {
 public:
  static void Build(UIManager& ui);
  /// Over the HUD, under the flying coins, the toasts and the loading screen.
  static constexpr int kSortOrder = 10;
  /// Over the result panels, under the flying coins and the toasts.
  static constexpr int kRevealSortOrder = 20;
};
