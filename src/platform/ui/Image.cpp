/*
 * Converts a sprite and a rectangle into mesh triangles according to the image type. Populate
 * settles the sprite and colour, then hands over to a plain quad, a nine-slice grid, a cut quad or
 * a fan. Geometry is built in local units and each vertex goes through the affine transform as it
 * is added. A linear fill of a bordered sprite ends in the sliced path, so both share the same
 * border handling.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiMesh.h"

namespace {
// Texture coordinates of a local point, mapping `rect` onto the sprite's uv rectangle.
Vector2 UvAt(const Rect& rect, const Rect& uv, const Vector2& p) {
  // A rectangle without width or height maps to the low edge of the uv range instead of dividing
  // by zero.
  float fx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
  float fy = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
  return {uv.x + uv.width * fx, uv.y + uv.height * fy};
}

void AddRect(UiMesh& mesh, const AtlasPage* page, const Affine2D& m, const Rect& r, const Rect& uv, const Color& c) {
  // Corners run counter-clockwise from the lower left, and tex must keep the same order.
  Vector2 pos[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMin(), r.yMax()})};
  Vector2 tex[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  mesh.AddQuad(page, pos, tex, c);
}
}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  // Texture pixels become local units: 64 px at 2 pixels per unit gives a size of 32.
  if (RectTransform* rt = rectTransform()) rt->SetSizeDelta(Vector2(sprite->size.x / sprite->pixelsPerUnit, sprite->size.y / sprite->pixelsPerUnit));
}

Rect Image::FittedRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f) return rect;
  float aspect = sprite->size.x / sprite->size.y;
  float w = rect.width, h = rect.height;
  // The side with room to spare shrinks: a 100 x 50 sprite (aspect 2) in a 300 x 100 rectangle
  // becomes 200 x 100.
  if (w / std::max(h, 1e-6f) > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
  // The spare room is shared out by the pivot, so 100 units left over with pivot 0.5 shift the
  // picture by 50.
  return {rect.x + (rect.width - w) * pivot.x, rect.y + (rect.height - h) * pivot.y, w, h};
}

void Image::Populate(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen) {
  const Sprite& s = sprite ? *sprite : *Sprites::White();
  Color c = drawColor();
  if (c.a <= 0.0f) return;
  switch (type) {
    case Type::Simple:
      AddRect(mesh, s.page, toScreen, FittedRect(rect), s.uv, c);
      break;
    case Type::Sliced:
      PopulateSliced(mesh, rect, toScreen, s, c);
      break;
    case Type::Filled:
      if (fillMethod == FillMethod::Radial360) {
        PopulateRadialFill(mesh, FittedRect(rect), toScreen, s, c);
      } else {
        PopulateLinearFill(mesh, FittedRect(rect), toScreen, s, c);
      }
      break;
  }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, const Affine2D& m, const Sprite& s, const Color& c) {
  glm::vec4 b = s.border / s.pixelsPerUnit;  // left, bottom, right, top in local units
  // Borders that do not fit shrink in proportion so they never overlap: 20 and 20 in a width of 10
  // become 5 and 5, and the middle column has no width.
  if (b.x + b.z > r.width && b.x + b.z > 0.0f) {
    float k = r.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > r.height && b.y + b.w > 0.0f) {
    float k = r.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  const Rect& uv = s.uv;
  float sw = std::max(s.size.x, 1.0f), sh = std::max(s.size.y, 1.0f);
  // The texture cuts use the unscaled border in sprite pixels, so a squeezed corner still shows
  // its whole picture.
  float us[4] = {uv.xMin(), uv.xMin() + uv.width * s.border.x / sw, uv.xMax() - uv.width * s.border.z / sw, uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + uv.height * s.border.y / sh, uv.yMax() - uv.height * s.border.w / sh, uv.yMax()};
  uint32_t base = mesh.Begin(s.page);
  // The sixteen vertices are laid out row by row from the bottom, so a + 1 is the right neighbour,
  // a + 4 the one above and a + 5 the diagonal. The triangle indices below depend on this order.
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) mesh.AddVertex(m.Apply({xs[i], ys[j]}), {us[i], vs[j]}, c);
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      uint32_t a = base + static_cast<uint32_t>(j * 4 + i);
      mesh.AddTriangle(a, a + 1, a + 5);
      mesh.AddTriangle(a, a + 5, a + 4);
    }
  }
}

void Image::PopulateLinearFill(UiMesh& mesh, const Rect& r, const Affine2D& m, const Sprite& s, const Color& c) {
  float f = Mathf::Clamp01(fillAmount);
  if (f <= 0.0f) return;
  Rect part = r;
  Rect uv = s.uv;
  if (fillMethod == FillMethod::Horizontal) {
    // Rectangle and uv are cut by the same share, which reveals the picture instead of squashing
    // it. A quarter fill from the right of a 200 wide bar shows its last 50 units with the last
    // quarter of the texture.
    part.width = r.width * f;
    uv.width = s.uv.width * f;
    if (fillOrigin == Right) {
      part.x = r.xMax() - part.width;
      uv.x = s.uv.xMax() - uv.width;
    }
  } else {
    part.height = r.height * f;
    uv.height = s.uv.height * f;
    if (fillOrigin == Top) {
      part.y = r.yMax() - part.height;
      uv.y = s.uv.yMax() - uv.height;
    }
  }
  // A bordered sprite (a rounded bar) keeps its ends round: the filled part is drawn sliced.
  if (s.border != glm::vec4(0.0f)) {
    // The sliced path takes its texture from the sprite itself, so the cut uv is not used here.
    PopulateSliced(mesh, part, m, s, c);
    return;
  }
  AddRect(mesh, s.page, m, part, uv, c);
}

void Image::PopulateRadialFill(UiMesh& mesh, const Rect& r, const Affine2D& m, const Sprite& s, const Color& c) {
  float f = Mathf::Clamp01(fillAmount);
  if (f <= 0.0f) return;
  // A full image needs no fan, and its first and last rays would coincide.
  if (f >= 1.0f) {
    AddRect(mesh, s.page, m, r, s.uv, c);
    return;
  }
  // A fan from the centre through the points where rays at the swept angles leave the
  // rectangle, with the corners the sweep passes in between.
  Vector2 centre = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  // Indexed by Origin360, in degrees counter-clockwise from +x: bottom, right, top, left.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = 360.0f * f;
  auto edgePoint = [&](float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // The ray ends at whichever side it meets first. A ray parallel to a pair of sides gets a huge
    // distance for them, so the other pair decides.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2(centre.x + dx * t, centre.y + dy * t);
  };
  // The corner directions follow the aspect: 45 degrees for a square, about 26.6 when the width is
  // twice the height.
  float cornerAngles[4] = {std::atan2(hh, hw) * Mathf::Rad2Deg, 180.0f - std::atan2(hh, hw) * Mathf::Rad2Deg,
                           180.0f + std::atan2(hh, hw) * Mathf::Rad2Deg, 360.0f - std::atan2(hh, hw) * Mathf::Rad2Deg};
  std::vector<float> offsets{0.0f};
  std::vector<float> corners;
  for (float ca : cornerAngles) {
    // Starting at the top (90) and turning clockwise, the corner at 45 has offset 45 and the one
    // at 135 has offset 315. A quarter fill sweeps 90, so only the first is kept.
    float off = Mathf::Repeat((ca - start) * dir, 360.0f);  // how far along the sweep the corner lies
    // Strict bounds leave out a corner that coincides with the start or end ray, which is added
    // anyway.
    if (off > 0.0f && off < sweep) corners.push_back(off);
  }
  // A clockwise sweep meets the corners in falling angle, so they are sorted by offset to keep the
  // fan's rim in order.
  std::sort(corners.begin(), corners.end());
  offsets.insert(offsets.end(), corners.begin(), corners.end());
  offsets.push_back(sweep);

  uint32_t base = mesh.Begin(s.page);
  mesh.AddVertex(m.Apply(centre), UvAt(r, s.uv, centre), c);
  for (float off : offsets) {
    Vector2 p = edgePoint(start + dir * off);
    mesh.AddVertex(m.Apply(p), UvAt(r, s.uv, p), c);
  }
  // Vertex 0 is the centre and the rim starts at 1, so three offsets give two triangles.
  for (uint32_t i = 1; i + 1 < offsets.size() + 1; ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}
