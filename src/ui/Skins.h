#pragma once
// One page of the wardrobe: its items' icons and states, the selection, and the slots that draw
// them. The states are the progress record's own array, so an unlock written through either is
// seen by both.
#include <string>
#include <vector>

class GameObject;
class Image;
class Text;
struct Sprite;

class Skins {
 public:
  std::string name;
  /// Item icons, one per item.
  std::vector<const Sprite*> sprites;
  /// Per item: 0 locked, 1 unlocked. Points at LevelData::skinStates or themeStates once the
  /// pages are bound; nullptr before.
  std::vector<int>* states = nullptr;
  /// Per item, the level written on a locked item of a page that cannot be selected.
  std::vector<int> openLevels;
  int selectedItemIndex = 0;
  /// Item icon slots; their count is the number of slots drawn.
  std::vector<Image*> imgs;
  /// Item backgrounds, one per slot.
  std::vector<Image*> backs;
  /// Per item, the holder of its level label, and the label.
  std::vector<GameObject*> alts;
  std::vector<Text*> altTexts;
  /// Items can be selected, the border is drawn and the unlock and claim buttons are offered.
  bool isSelectedType = true;

  /// Items of the page (0 before the pages are bound).
  int Count() const { return states ? static_cast<int>(states->size()) : 0; }
  bool IsUnlocked(int item) const { return states && item >= 0 && item < Count() && (*states)[static_cast<size_t>(item)] == 1; }
};
