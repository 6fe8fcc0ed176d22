#pragma once
// The wardrobe's own pictures: a drawn portrait of each runner skin and a swatch of each
// platform theme as item icons, the frame of the selected item, and the platform materials the
// course tiles share, which take the selected theme's texture.
#include <array>
#include <memory>

#include "content/course/ThemeTextures.h"
#include "content/runner/RunnerSkins.h"

class Material;
struct Sprite;

class WardrobeArt {
 public:
  /// Skin `index`'s bust: face, hair or hat and shirt in the skin's colours.
  static const Sprite* SkinPortrait(int index);
  static std::array<const Sprite*, RunnerSkins::kCount> SkinPortraits();
  /// A rounded tile of theme `index`'s surface.
  static const Sprite* ThemeSwatch(int index);
  static std::array<const Sprite*, ThemeTextures::kCount> ThemeSwatches();
  /// A white rounded frame, sliced, to be tinted.
  static const Sprite* Frame();
  /// A lit, instanced material the course tiles share, tinted `tint` under the theme texture.
  static std::shared_ptr<Material> PlatformMaterial(const Color& tint);
  /// The tints of the two alternating tiles, before a group of levels tints them further.
  static constexpr Color kPlatformTint = Color::white();
  static constexpr Color kPlatformMaskTint = Color::FromBytes(222, 224, 232);
};
