#pragma once
// The chest room's looks: the chest models of its stage, closed and thrown open, and the
// pictures of its 2D layer (the stack of coins the banner shows when coins are the best prize,
// and the rays behind the best prize).
class PartBuilder;
class Transform;
struct Sprite;

class ChestRoomArt {
 public:
  /// A chest's outer size, lid shut [Units: m].
  static constexpr float kWidth = 0.9f;
  static constexpr float kHeight = 0.72f;
  /// The lid's hinge turn when open [Units: degrees about the chest's x axis].
  static constexpr float kLidOpen = 115.0f;

  /// A wooden chest banded in gold, centred on `parent`'s origin, its front to -z. With `open`
  /// its lid (child "Lid", the hinge) stands up and gold shows inside.
  static void Chest(Transform* parent, PartBuilder& parts, bool open);
  /// A pile of gold coins.
  static const Sprite* CoinPile();
  /// Soft golden rays in a ring around a clear middle, to set off the prize placed there.
  static const Sprite* Rays();
};
