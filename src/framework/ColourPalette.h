#pragma once
// The colours a player must tell apart (the runner from the chasers, chasers and traps from the
// tiles, the road map's stops from one another), in the palette the settings choose: the normal
// one, or one for red-green or for blue-yellow colour blindness. Only looks: the palette never
// touches what a run plays.
//
// Materials handed to Follow take the current palette's colour at once and again whenever the
// palette changes, so a course already built recolours in place.
#include <array>
#include <memory>

#include "platform/core/Math.h"

class Material;

class ColourPalette {
 public:
  enum class Kind { Normal, RedGreen, BlueYellow };
  static constexpr int kKinds = 3;

  /// The palette of "access.palette" in the settings ("normal", "redGreen", "blueYellow").
  static Kind Current();
  /// Makes `kind` the palette, recolours every followed material and writes the settings.
  static void Choose(Kind kind);
  /// The palette after `kind`, round again after the last.
  static Kind Next(Kind kind);
  /// The settings' word for `kind`.
  static const char* Key(Kind kind);
  /// What the settings panel shows for `kind`.
  static const char* Label(Kind kind);

  /// The colour that stands for the normal palette's `normal` in `kind`: the course's hazards
  /// and doors and the road map's stops change, every other colour stays.
  static Color Recolour(const Color& normal, Kind kind);
  static Color Recolour(const Color& normal) { return Recolour(normal, Current()); }
  /// The colour that shows `kind` on its button: its hazard red.
  static Color Swatch(Kind kind) { return Recolour(Color::FromBytes(230, 45, 45), kind); }
  /// A chaser tuned to `tuned` in `kind`: the colour-blind palettes give every chaser one dark
  /// colour that their vision keeps apart from the runner and the tiles.
  static Color Chaser(const Color& tuned, Kind kind);
  static Color Chaser(const Color& tuned) { return Chaser(tuned, Current()); }

  /// Colours `material` as `normal` stands in the palette, now and after each Choose (for as
  /// long as something else holds the material).
  static void Follow(const std::shared_ptr<Material>& material, const Color& normal);
};
