/*
 * Draws the HUD's pictures and the matching building looks in code. StyleColors is the common
 * source: a style's index picks the same wall colour for its swatch and its facade texture, and
 * also serves as the facade's window pattern. Icons are layered distance shapes painted through
 * IconPainter and registered as sprites, while facades are computed texel by texel in metres, so
 * that the windows land at real positions on a wall.
 */
#include "content/HudArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/IconPainter.h"
#include "platform/ui/Sprites.h"

using namespace Shapes;

namespace {
constexpr int kIcon = 128;

// Alpha is left as it is; a factor below 1 darkens.
Color Darker(const Color& c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

// A facade's panes line up with the glass set on the level buildings' fronts: three columns
// 1.8 m apart, a storey every 1.6 m from 1 m under the top [Units: m].
constexpr int kFacadeWidth = 116;
// 280 texels over 14 m and 116 over 5.8 m are both 20 per metre, which keeps texels square; change
// a size and its count together.
constexpr int kFacadeHeight = 280;
constexpr float kFaceWidth = 5.8f;
constexpr float kFaceHeight = 14.0f;
constexpr float kColumnPitch = 1.8f;
constexpr float kFloorPitch = 1.6f;
constexpr float kFirstFloor = 1.0f;
// Full width and height of the glass; the frame's 0.12 is added on every side.
constexpr Vector2 kPane{1.1f, 0.9f};
constexpr float kFrame = 0.12f;
constexpr float kCornice = 0.35f;
constexpr Color kLitPane = Color::FromBytes(255, 224, 140);
constexpr Color kDarkPane = Color::FromBytes(48, 66, 98);
constexpr Color kFrameColor = Color::FromBytes(240, 240, 244);

// Texel (x, y), y up, of a facade.
Color FacadePixel(const Color& wall, int pattern, int x, int y) {
  // The half moves the sample to the texel's middle. The result runs from about -2.9 to 2.9 m with
  // 0 at the wall's centre, while down is measured from the top edge.
  const float across = (static_cast<float>(x) + 0.5f) / kFacadeWidth * kFaceWidth - kFaceWidth * 0.5f;
  const float down = (1.0f - (static_cast<float>(y) + 0.5f) / kFacadeHeight) * kFaceHeight;
  if (down < kCornice) return Darker(wall, 0.55f);
  // Rounds to the nearest column. At 2.8 m across this gives column 2, which the window test below
  // rejects, so the wall's outer strips stay plain.
  const int column = static_cast<int>(std::lround(across / kColumnPitch));
  const int floor = static_cast<int>(std::lround((down - kFirstFloor) / kFloorPitch));
  const float dx = std::fabs(across - static_cast<float>(column) * kColumnPitch);
  const float dy = std::fabs(down - kFirstFloor - static_cast<float>(floor) * kFloorPitch);
  if (floor >= 0 && std::abs(column) <= 1 && dx < kPane.x * 0.5f + kFrame && dy < kPane.y * 0.5f + kFrame) {
    // Inside the framed area but outside the glass: with a half width of 0.55 m, a dx from 0.55 up
    // to 0.67 is frame.
    if (dx >= kPane.x * 0.5f || dy >= kPane.y * 0.5f) return kFrameColor;
    // Lights one storey in four of each column, in a diagonal that the pattern shifts. With
    // pattern 0, column 0 is lit on floor 0 and column 1 on floor 1 (7 + 5 = 12); with pattern 1,
    // column 0 is lit on floor 1 (5 + 3 = 8). Patterns 0 and 4 light the same panes.
    const bool lit = (column * 7 + floor * 5 + pattern * 3) % 4 == 0;
    return lit ? kLitPane : kDarkPane;
  }
  // A ledge halfway between storeys.
  if (std::fabs(dy - kFloorPitch * 0.5f) < 0.08f) return Darker(wall, 0.8f);
  return wall;
}
}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order is the style numbering; reordering changes swatches and textures alike.
const std::array<Color, HudArt::kStyles>& HudArt::StyleColors() {
  static const std::array<Color, kStyles> colors{Color::FromBytes(255, 178, 120), Color::FromBytes(140, 200, 255), Color::FromBytes(255, 150, 170),
                                                 Color::FromBytes(170, 230, 160), Color::FromBytes(210, 180, 255), Color::FromBytes(255, 226, 130)};
  return colors;
}

// Palm, fingers and thumb are joined into one shape, which is filled three times: as a faint
// shadow, a grown rim and the white hand. The shadow samples the shape 0.06 higher, which draws it
// 0.06 lower.
const Sprite* HudArt::Hand() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf hand = [](const Vector2& q) {
    float palm = Box(q, {0.1f, -0.42f}, {0.42f, 0.4f}, 0.2f);
    float index = Segment(q, {-0.12f, -0.1f}, {-0.12f, 0.78f}, 0.15f);
    float fingers = Union(Segment(q, {0.16f, -0.2f}, {0.16f, 0.2f}, 0.14f),
                          Union(Segment(q, {0.4f, -0.25f}, {0.4f, 0.12f}, 0.13f), Segment(q, {0.62f, -0.3f}, {0.62f, 0.02f}, 0.12f)));
    float thumb = Segment(q, {-0.3f, -0.45f}, {-0.62f, -0.08f}, 0.13f);
    return Union(Union(palm, index), Union(fingers, thumb));
  };
  // A dark rim keeps the white hand readable over the bright course.
  p.Fill([=](const Vector2& q) { return hand(Vector2(q.x, q.y + 0.06f)); }, Color(0, 0, 0, 0.25f), 3.0f);
  // Grown by 0.06 on all sides; the white fill after it leaves only this margin showing.
  p.Fill([=](const Vector2& q) { return hand(q) - 0.06f; }, Color::FromBytes(60, 70, 95));
  p.Fill(hand, Color::white());
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add("hud_hand", p.width(), p.height(), rgba.data());
}

std::array<const Sprite*, HudArt::kStyles> HudArt::StyleSwatches() {
  std::array<const Sprite*, kStyles> out{};
  for (int i = 0; i < kStyles; ++i) {
    const Color wall = StyleColors()[static_cast<size_t>(i)];
    IconPainter p(kIcon, kIcon, kIcon / 2.0f);
    Sdf tile = [](const Vector2& q) { return Box(q, {0, 0}, {0.86f, 0.86f}, 0.26f); };
    p.Fill(tile, Color::white());
    // Adding 0.1 to the distance shrinks the tile, so the white fill beneath remains as a border.
    p.Fill([=](const Vector2& q) { return tile(q) + 0.1f; }, wall);
    // Two rows of windows, as on the buildings.
    for (int row = 0; row < 2; ++row) {
      for (int col = -1; col <= 1; ++col) {
        // Columns at -0.42, 0 and 0.42, rows at 0.22 and -0.22, so the windows are centred on the
        // tile.
        const Vector2 at(0.42f * static_cast<float>(col), 0.22f - 0.44f * static_cast<float>(row));
        p.Fill([=](const Vector2& q) { return Box(q, at, {0.12f, 0.12f}, 0.04f); }, Color::FromBytes(70, 110, 160));
      }
    }
    std::vector<uint8_t> rgba = p.ToBytes();
    out[static_cast<size_t>(i)] = Sprites::Add("hud_style_" + std::to_string(i), p.width(), p.height(), rgba.data());
  }
  return out;
}

std::array<std::shared_ptr<Texture2D>, HudArt::kStyles> HudArt::StyleTextures() {
  std::array<std::shared_ptr<Texture2D>, kStyles> out;
  // The style index doubles as the pattern, so neighbouring styles differ in their lit windows as
  // well as in colour.
  for (int i = 0; i < kStyles; ++i) out[static_cast<size_t>(i)] = Facade(StyleColors()[static_cast<size_t>(i)], i);
  return out;
}

std::shared_ptr<Texture2D> HudArt::Facade(const Color& wall, int pattern) {
  auto texture = std::make_shared<Texture2D>(kFacadeWidth, kFacadeHeight);
  for (int y = 0; y < kFacadeHeight; ++y) {
    for (int x = 0; x < kFacadeWidth; ++x) texture->SetPixel(x, y, FacadePixel(wall, pattern, x, y));
  }
  // Comes after the last SetPixel, since the pixel writes take effect on the texture only once
  // applied.
  texture->Apply();
  return texture;
}

std::shared_ptr<Material> HudArt::BuildingMaterial() {
  auto material = std::make_shared<Material>(Shader::Find("lit"));
  // White leaves a facade texture's own colours unchanged when the two are multiplied.
  material->SetColor(Color::white());
  return material;
}
