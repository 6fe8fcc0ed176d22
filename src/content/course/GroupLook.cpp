#include "content/course/GroupLook.h"

#include <algorithm>

const GroupLook::Looks& GroupLook::All() {
  using C = Color;
  static const Looks kLooks{{
      // A clear day: fresh grass, white tiles, concrete stands with an orange band.
      {C::FromBytes(125, 205, 140), C::FromBytes(95, 170, 115), C::white(), C::FromBytes(205, 210, 225), C::FromBytes(255, 120, 60),
       StandTop::None, C::FromBytes(250, 250, 252), C::FromBytes(120, 80, 60), C::FromBytes(250, 250, 252), RoofEdge::Flat},
      // A peach morning: olive grass, warm tiles, sandstone stands with railings, coral awnings.
      {C::FromBytes(178, 200, 118), C::FromBytes(140, 162, 92), C::FromBytes(255, 238, 222), C::FromBytes(236, 214, 196),
       C::FromBytes(226, 78, 96), StandTop::Rail, C::FromBytes(255, 132, 112), C::FromBytes(92, 58, 110), C::FromBytes(255, 236, 214),
       RoofEdge::Lip},
      // A mint noon: sea-green grass, cool tiles, pale stands under teal canopies.
      {C::FromBytes(104, 198, 172), C::FromBytes(76, 160, 136), C::FromBytes(226, 250, 242), C::FromBytes(200, 230, 224),
       C::FromBytes(30, 160, 150), StandTop::Canopy, C::FromBytes(56, 186, 168), C::FromBytes(36, 86, 118), C::FromBytes(226, 248, 240),
       RoofEdge::Battlements},
      // A lilac dusk: blue-green grass, lavender tiles, violet-banded stands with railings.
      {C::FromBytes(112, 176, 150), C::FromBytes(84, 140, 120), C::FromBytes(238, 230, 255), C::FromBytes(214, 204, 236),
       C::FromBytes(140, 82, 226), StandTop::Rail, C::FromBytes(170, 118, 236), C::FromBytes(62, 48, 94), C::FromBytes(236, 228, 252),
       RoofEdge::Lip},
      // A golden sunset: dry grass, sand tiles, cream stands under amber canopies.
      {C::FromBytes(196, 182, 102), C::FromBytes(156, 142, 78), C::FromBytes(255, 236, 206), C::FromBytes(240, 222, 184),
       C::FromBytes(236, 146, 30), StandTop::Canopy, C::FromBytes(248, 178, 56), C::FromBytes(122, 60, 40), C::FromBytes(255, 238, 206),
       RoofEdge::Battlements},
      // A blue evening: deep grass, icy tiles, steel stands with blue bands and railings.
      {C::FromBytes(86, 150, 128), C::FromBytes(62, 118, 102), C::FromBytes(226, 234, 255), C::FromBytes(188, 198, 222),
       C::FromBytes(60, 116, 240), StandTop::Rail, C::FromBytes(88, 140, 240), C::FromBytes(40, 50, 82), C::FromBytes(222, 230, 250),
       RoofEdge::Flat},
  }};
  return kLooks;
}

const GroupLook& GroupLook::ForLevel(int uiLevel) {
  // The road map's grouping of levels 1-5, 6-10 and so on.
  const int group = (std::max(1, uiLevel) - 1) / kLevelsPerGroup;
  return All()[static_cast<size_t>(group) % All().size()];
}
