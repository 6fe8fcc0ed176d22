#pragma once
// The HUD's own pictures: the tutorial hand, and the six building styles as wall textures for
// the buildings' shared material and as swatches for the road map's colour shower; the
// skyline's walls share the facade.
#include <array>
#include <memory>

#include "platform/core/Math.h"

class Material;
class Texture2D;
struct Sprite;

class HudArt {
 public:
  static constexpr int kStyles = 6;
  /// The wall colour of each building style.
  static const std::array<Color, kStyles>& StyleColors();
  /// A white pointing hand, to be tinted.
  static const Sprite* Hand();
  /// Style swatches: a rounded tile of the style's wall colour with a row of windows.
  static std::array<const Sprite*, kStyles> StyleSwatches();
  /// Wall textures, one per style (its Facade), made afresh per call.
  static std::array<std::shared_ptr<Texture2D>, kStyles> StyleTextures();
  /// A face of a building's body, 5.8 m wide and 14 m tall, top under the roof: a dark cornice,
  /// ledges between the storeys and three columns of framed panes in `wall`; which panes are
  /// lit follows `pattern`, so neighbours differ. Made afresh per call.
  static std::shared_ptr<Texture2D> Facade(const Color& wall, int pattern);
  /// The lit material the level's building bodies share, white so the texture shows as painted.
  static std::shared_ptr<Material> BuildingMaterial();
};
