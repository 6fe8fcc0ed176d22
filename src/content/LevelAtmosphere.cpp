/*
 * Keeps one fixed table of sky, fog, ambient and sun colours, picks a row from the level number
 * and writes it into the global render settings and the level's sun light.
 */
#include "content/LevelAtmosphere.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

const LevelAtmosphere::Looks& LevelAtmosphere::All() {
  static const Looks kLooks{{
      // A clear day.
      {Color(0.40f, 0.66f, 0.98f), Color(0.80f, 0.89f, 0.98f), Color(0.55f, 0.57f, 0.66f), Color(1.0f, 0.97f, 0.9f)},
      // A peach morning.
      {Color(0.98f, 0.70f, 0.55f), Color(1.0f, 0.88f, 0.78f), Color(0.62f, 0.55f, 0.55f), Color(1.0f, 0.86f, 0.72f)},
      // A mint noon.
      {Color(0.35f, 0.80f, 0.78f), Color(0.80f, 0.95f, 0.92f), Color(0.52f, 0.62f, 0.60f), Color(0.95f, 1.0f, 0.92f)},
      // A lilac dusk.
      {Color(0.55f, 0.45f, 0.90f), Color(0.85f, 0.78f, 0.95f), Color(0.56f, 0.50f, 0.66f), Color(1.0f, 0.82f, 0.88f)},
      // A golden sunset.
      {Color(0.98f, 0.55f, 0.30f), Color(1.0f, 0.80f, 0.62f), Color(0.62f, 0.52f, 0.46f), Color(1.0f, 0.78f, 0.56f)},
      // A blue evening.
      {Color(0.20f, 0.32f, 0.70f), Color(0.60f, 0.68f, 0.88f), Color(0.46f, 0.50f, 0.66f), Color(0.86f, 0.88f, 1.0f)},
  }};
  return kLooks;
}

// Levels below 1 count as level 1, which keeps the group from going negative before the cast.
// Groups past the end of the table start over: a group number equal to the table's size takes the
// first look again.
const LevelAtmosphere& LevelAtmosphere::ForLevel(int uiLevel) {
  // The road map's grouping, as the HUD picks the building style.
  const int group = (UIManager::GetCurrentHalveStartValue(std::max(1, uiLevel)) - 1) / UIManager::kStopsPerGroup;
  return All()[static_cast<size_t>(group) % All().size()];
}

// Fog start and end distances and the light's intensity are left as the caller set them. The
// parameter is not called `sun` here because that would hide the colour field read below.
void LevelAtmosphere::Apply(Light& light) const {
  RenderSettings::skyColor = sky;
  RenderSettings::fog = true;
  RenderSettings::fogColor = fog;
  RenderSettings::horizonColor = fog;
  RenderSettings::ambientLight = ambient;
  light.color = sun;
}
