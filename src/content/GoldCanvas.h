#pragma once
// The flying coins' own screen canvas, drawn over the HUD, every panel and the toasts (under the
// loading screen only), with the gold manager and its coin piece template: a gold coin with its
// rim and shine, a warm glow behind it and a sparkle on its upper edge.
class Text;
class UIGoldManager;

class GoldCanvas {
 public:
  /// Over every other canvas of the game but the loading screen (100); panels stay below it.
  static constexpr int kSortOrder = 60;
  /// Pieces per payment.
  static constexpr int kGoldCount = 10;
  /// A piece's size before the burst scales it [Units: canvas units]; at the burst's 0.7 it
  /// matches the HUD's coin.
  static constexpr float kPieceSize = 126.0f;

  /// The manager, counting up on `goldText` (the HUD's coin counter).
  static UIGoldManager* Build(Text* goldText);
};
