#pragma once
// The chest room while it is open, as the store keeps it: a room a killed game left open opens
// again as it was, with its prizes, its open chests and its keys, never drawn a second time.
#include <optional>
#include <string>
#include <vector>

class ChestRoomRecord {
 public:
  static constexpr int kChests = 9;
  static constexpr int kKeys = 3;
  /// The prize marking the skin in `prizes`.
  static constexpr int kSkinPrize = -1;

  /// Prize of the k-th opening: coins [>= 0], or kSkinPrize at `skinOpening`.
  std::vector<int> prizes = std::vector<int>(kChests, 0);
  /// By chest: 0 closed, else the opening that opened it, counted from 1.
  std::vector<int> openedAt = std::vector<int>(kChests, 0);
  /// Keys left in the room [0..kKeys].
  int keys = kKeys;
  /// The opening that holds the skin [6..8], or -1.
  int skinOpening = -1;
  /// The runner skin the room offers [0..skins - 1]; meaningless without a skin opening.
  int skinItem = 0;

  /// Chests opened so far.
  int Openings() const;
  /// Space-separated whole numbers: the prizes, the chests' openings, keys, skin opening, skin.
  std::string Encode() const;
  /// The room `text` encodes, or nothing and `error` saying what is wrong with it. `skins` is
  /// the number of runner skins.
  static std::optional<ChestRoomRecord> Decode(const std::string& text, int skins, std::string& error);
};
