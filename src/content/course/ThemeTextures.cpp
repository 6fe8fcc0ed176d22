/*
 * Paints each platform theme from formulas, with no image files or stored state. A texel's (u, v)
 * becomes metres on the tile, the theme's function picks a colour there, and a darker rim is laid
 * over the result. The noise helpers depend only on their coordinates, so a theme comes out the
 * same every time it is built.
 */
#include "content/course/ThemeTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Texture2D.h"

namespace {
constexpr float kTileMetresAcross = 6.0f;
constexpr float kTileMetresAlong = 8.0f;

// Clamps `t`, so callers may overshoot, and gives an opaque result.
Color Mix(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// Factors above 1 brighten, capped per channel at full.
Color Shade(const Color& c, float by) { return Color(std::min(1.0f, c.r * by), std::min(1.0f, c.g * by), std::min(1.0f, c.b * by), 1.0f); }

// A repeatable pseudo-random value of a lattice point [Range: 0..1].
float Hash(int x, int y) {
  // Unsigned arithmetic wraps by definition, so negative lattice points, which CellEdge asks for
  // beside the tile's border, hash as well as positive ones.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise over a lattice of unit cells [Range: 0..1].
float Noise(float x, float y) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // Smoothed weights have zero slope at both ends of a cell, so the lattice lines don't show as
  // creases; 0.25 becomes about 0.16, and 0.5 stays 0.5.
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * sx;
  const float bottom = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * sx;
  return bottom + (top - bottom) * sy;
}

// The weights add up to 1, which keeps the sum in 0..1.
float Fbm(float x, float y) { return 0.5f * Noise(x, y) + 0.3f * Noise(x * 2.1f, y * 2.1f) + 0.2f * Noise(x * 4.3f, y * 4.3f); }

// How close (x, y) lies to an edge between the cells of a jittered grid: 0 on an edge.
float CellEdge(float x, float y) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  // Larger than any distance the search can meet, which stays under 3, so the first two points
  // always replace these.
  float first = 9.0f, second = 9.0f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float px = static_cast<float>(ix + dx) + 0.15f + 0.7f * Hash(ix + dx, iy + dy);
      // Swapped arguments and the offset of 31 give y a jitter of its own instead of repeating
      // x's.
      const float py = static_cast<float>(iy + dy) + 0.15f + 0.7f * Hash(iy + dy, ix + dx + 31);
      const float d = std::hypot(px - x, py - y);
      if (d < first) {
        second = first;
        first = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  // The two nearest points are equally far on the border between their cells, so the difference
  // drops to 0 there.
  return second - first;
}

// A darker rim along the tile's edges, so neighbouring tiles read apart [Units: m from an edge].
float Rim(float x, float z) { return std::min({x, kTileMetresAcross - x, z, kTileMetresAlong - z}); }

Color Classic(float x, float z) {
  // Four big slabs per tile with thin grout, in the light greys the course always had.
  const float gx = std::fmod(x, 3.0f), gz = std::fmod(z, 4.0f);
  // Takes 0.06 m on each side of a joint, so inner joints are 0.12 m wide and those at the tile's
  // border half that.
  const bool grout = gx < 0.06f || gx > 2.94f || gz < 0.06f || gz > 3.94f;
  const Color slab = Shade(Color::FromBytes(236, 237, 242), 0.97f + 0.06f * Noise(x * 3.0f, z * 3.0f));
  return grout ? Color::FromBytes(190, 194, 206) : slab;
}

Color Stripes(float x, float z) {
  // The sum runs diagonally, which slants the stripes. With the shift by 100, the corner at 0
  // starts 0.4 m into a yellow stripe.
  const float band = std::fmod(x + z + 100.0f, 1.2f);
  return band < 0.6f ? Color::FromBytes(255, 200, 40) : Color::FromBytes(48, 50, 62);
}

Color Checkers(float x, float z) {
  const int cx = static_cast<int>(std::floor(x / 1.0f)), cz = static_cast<int>(std::floor(z / 1.0f));
  return (cx + cz) % 2 == 0 ? Color::FromBytes(250, 250, 252) : Color::FromBytes(40, 110, 230);
}

Color Wood(float x, float z) {
  // Planks along the course, 0.75 m wide, their ends staggered from plank to plank.
  const int plank = static_cast<int>(x / 0.75f);
  const float across = std::fmod(x, 0.75f);
  // Shifts by 0, 1.7 or 3.4 m in turn: the first joint lies at z = 0 on plank 0, at 1.0 on plank 1
  // and at 2.0 on plank 2.
  const float along = std::fmod(z + 1.7f * static_cast<float>(plank % 3), 2.7f);
  if (across < 0.04f || along < 0.04f) return Color::FromBytes(80, 48, 26);
  const Color base = Mix(Color::FromBytes(196, 132, 72), Color::FromBytes(160, 98, 50), Hash(plank, 7));
  // Fine lines across the plank, bent along its length by noise; the plank number picks a separate
  // noise strip, so neighbours differ.
  const float grain = 0.5f + 0.5f * std::sin(across * 40.0f + 6.0f * Noise(z * 0.8f, static_cast<float>(plank) * 3.0f));
  return Shade(base, 0.88f + 0.16f * grain);
}

Color RoseMarble(float x, float z) {
  const float turbulence = 3.0f * Fbm(x * 0.9f, z * 0.9f);
  const float vein = std::fabs(std::sin((x * 0.7f + z * 0.5f + turbulence) * 2.2f));
  // Rose marble, so it never reads as the classic grey slabs.
  const Color stone = Shade(Color::FromBytes(244, 196, 204), 0.94f + 0.08f * Noise(x * 6.0f, z * 6.0f));
  // Veins run where the sine crosses zero. The low power lifts values quickly, 0.1 to about 0.45,
  // which keeps the dark lines thin.
  return Mix(Color::FromBytes(150, 80, 100), stone, std::pow(vein, 0.35f));
}

Color Grass(float x, float z) {
  const float clump = Fbm(x * 1.5f, z * 1.5f);
  // Noise cells are about 0.07 m across and 0.2 m along, so the blades look stretched along the
  // course.
  const float blade = Noise(x * 14.0f, z * 5.0f);
  const Color lawn = Mix(Color::FromBytes(70, 160, 60), Color::FromBytes(130, 205, 80), clump);
  return Shade(lawn, 0.85f + 0.3f * blade);
}

Color Bricks(float x, float z) {
  // Running bond: rows 0.5 m deep across the course, bricks 1 m long, every other row offset.
  const int row = static_cast<int>(z / 0.5f);
  const float inRow = std::fmod(z, 0.5f);
  // At x = 0.7, z = 0.7 the row is 1 and the shifted position 1.2, so the point belongs to brick
  // 1, 0.2 m from its start.
  const float shifted = x + (row % 2 == 0 ? 0.0f : 0.5f);
  const int brick = static_cast<int>(shifted / 1.0f);
  const float inBrick = std::fmod(shifted, 1.0f);
  if (inRow < 0.05f || inBrick < 0.05f) return Color::FromBytes(225, 215, 200);
  const Color clay = Mix(Color::FromBytes(200, 85, 55), Color::FromBytes(165, 62, 42), Hash(brick, row));
  return Shade(clay, 0.92f + 0.12f * Noise(x * 8.0f, z * 8.0f));
}

Color Lava(float x, float z) {
  const float edge = CellEdge(x * 0.9f, z * 0.9f);
  const Color rock = Shade(Color::FromBytes(58, 50, 56), 0.85f + 0.3f * Noise(x * 5.0f, z * 5.0f));
  if (edge > 0.12f) return rock;
  const float glow = 1.0f - edge / 0.12f;
  // Squaring the glow keeps the yellow to the crack's core: half-way out, at 0.06, the hot colour
  // is only a quarter yellow and is mixed evenly with rock.
  return Mix(rock, Mix(Color::FromBytes(255, 90, 20), Color::FromBytes(255, 220, 80), glow * glow), glow);
}
}  // namespace

Color ThemeTextures::Pixel(int theme, float u, float v) {
  const float x = u * kTileMetresAcross, z = v * kTileMetresAlong;
  Color c = Color::white();
  switch (theme) {
    case 0: c = Classic(x, z); break;
    case 1: c = Stripes(x, z); break;
    case 2: c = Checkers(x, z); break;
    case 3: c = Wood(x, z); break;
    case 4: c = RoseMarble(x, z); break;
    case 5: c = Grass(x, z); break;
    case 6: c = Bricks(x, z); break;
    // Index 7, and also any index outside the range.
    default: c = Lava(x, z); break;
  }
  const float rim = Rim(x, z);
  // At 16 texels per metre this darkens the two outermost texels, whose centres are about 0.03 and
  // 0.09 m from the edge.
  return rim < 0.1f ? Shade(c, 0.72f) : c;
}

std::shared_ptr<Texture2D> ThemeTextures::Build(int theme) {
  auto texture = std::make_shared<Texture2D>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Samples at texel centres, so u and v never reach 0 or 1 and the rim comes out equally wide
      // on opposite sides.
      const float u = (static_cast<float>(x) + 0.5f) / kWidth, v = (static_cast<float>(y) + 0.5f) / kHeight;
      texture->SetPixel(x, y, Pixel(theme, u, v));
    }
  }
  texture->Apply();
  return texture;
}

std::array<std::shared_ptr<Texture2D>, ThemeTextures::kCount> ThemeTextures::BuildAll() {
  std::array<std::shared_ptr<Texture2D>, kCount> out;
  for (int i = 0; i < kCount; ++i) out[static_cast<size_t>(i)] = Build(i);
  return out;
}
