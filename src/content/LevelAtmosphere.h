#pragma once
// The sky, fog and light of a level, one look per group of levels on the road map, turning with
// the group's building style, so that each group of levels looks its own.
#include <array>

#include "platform/core/Math.h"
#include "ui/UIManager.h"

class Light;

struct LevelAtmosphere {
  Color sky;
  /// Also the sky's colour at the horizon, so the far course melts into it.
  Color fog;
  Color ambient;
  Color sun;

  /// The looks in road map order, one per building style; the first is the first group's.
  using Looks = std::array<LevelAtmosphere, UIManager::kBuildingStyles>;
  static const Looks& All();
  /// The look of the group that the level numbered `uiLevel` (from 1) belongs to.
  static const LevelAtmosphere& ForLevel(int uiLevel);
  /// Sets the scene's sky, fog and ambient light, and the colour of `sun`.
  void Apply(Light& sun) const;
};
