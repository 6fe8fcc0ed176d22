#pragma once
// The baked creatures: one chaser per hardness level, from a small quick critter to the
// Giant, and a spectator for background crowds. Body colours are light so the chaser's tint
// ("_Color") shows; eyes, teeth and claws keep their own shades.
#include <vector>

#include "CreatureModel.h"

class CreatureCatalog {
 public:
  /// The six chasers in hardness order (VeryEasy, Easy, Medium, Hard, Insane, Giant).
  static std::vector<CreatureModel> Chasers();
  static CreatureModel Spectator();
};
