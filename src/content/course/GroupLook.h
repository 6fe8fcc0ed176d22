#pragma once
// What sets each group of five levels apart besides its sky: the grass, a tint over the course's
// tiles (whatever theme the wardrobe laid on them), the colours and the roof or rail of the
// spectator stands, and the awnings, doors, trims and roof edges of the buildings. Only looks:
// none of it is solid, and it draws on no random stream.
#include <array>

#include "platform/core/Math.h"

struct GroupLook {
  enum class StandTop { None, Rail, Canopy };
  enum class RoofEdge { Flat, Lip, Battlements };

  static constexpr int kGroups = 6;
  static constexpr int kLevelsPerGroup = 5;

  Color ground;
  /// The course's shadow on the grass.
  Color courseShade;
  /// Multiplies the tiles' bare looks [Limit: light, so chasers still stand out on them].
  Color tileTint;
  Color standBase;
  Color standTrim;
  StandTop standTop;
  Color awning;
  Color door;
  /// The roof and its edge.
  Color roofTrim;
  RoofEdge roofEdge;

  /// A tile's bare colour `bare` under this group's tint.
  Color TintTile(const Color& bare) const { return {bare.r * tileTint.r, bare.g * tileTint.g, bare.b * tileTint.b, bare.a}; }

  using Looks = std::array<GroupLook, kGroups>;
  /// In road map order; the first is the first group's, and after the last they come round again.
  static const Looks& All();
  /// The look of the group that the level numbered `uiLevel` (from 1) belongs to.
  static const GroupLook& ForLevel(int uiLevel);
};
