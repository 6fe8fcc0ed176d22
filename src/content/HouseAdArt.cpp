/*
 * Paints the ad's figures from signed distance shapes, negative inside and positive outside, in
 * coordinates from about -1 to 1. Each public method first looks for its sprite by name, and only
 * when it is absent fills an IconPainter layer by layer and registers the pixels through Pack.
 * Later fills cover earlier ones, so outlines come first and small details last.
 */
#include "content/HouseAdArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/IconPainter.h"
#include "platform/ui/Sprites.h"

using namespace Shapes;

namespace {
constexpr int kFigure = 192;
constexpr int kBurst = 256;
constexpr int kRays = 14;
const Color kOutline = Color::FromBytes(40, 30, 70);

// Painting is slow; each picture is painted once and then found by name.
const Sprite* Painted(const char* name) { return Sprites::Has(name) ? Sprites::Get(name) : nullptr; }

// The name given here must be the one the caller passes to Painted, or the picture would be
// painted again on every call.
const Sprite* Pack(const char* name, const IconPainter& p) {
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add(name, p.width(), p.height(), rgba.data());
}

// A limb through a joint: two segments of one thickness.
float Limb(const Vector2& q, const Vector2& from, const Vector2& joint, const Vector2& to, float radius) {
  return Union(Segment(q, from, joint, radius), Segment(q, joint, to, radius));
}
}  // namespace

const Sprite* HouseAdArt::Runner(int pose) {
  const char* name = pose == 0 ? "housead_runner_0" : "housead_runner_1";
  if (const Sprite* done = Painted(name)) return done;
  // The sign mirrors the limb offsets about the body. The first leg's foot is at x 0.4 for pose 0
  // and at -0.2 for pose 1; the second leg's foot goes from -0.5 to 0.1. Any pose other than 0
  // counts as pose 1.
  const float s = pose == 0 ? 1.0f : -1.0f;  // which leg and arm lead
  const Vector2 hip(-0.02f, -0.08f), shoulder(0.06f, 0.34f);
  Sdf legs = [=](const Vector2& q) {
    return Union(Limb(q, hip, {0.05f + 0.28f * s, -0.42f}, {0.1f + 0.3f * s, -0.86f}, 0.09f),
                 Limb(q, hip, {-0.05f - 0.22f * s, -0.4f}, {-0.2f - 0.3f * s, -0.62f - 0.12f * s}, 0.09f));
  };
  Sdf arms = [=](const Vector2& q) {
    return Union(Limb(q, shoulder, {0.1f + 0.26f * s, 0.12f}, {0.3f + 0.18f * s, 0.32f}, 0.075f),
                 Limb(q, shoulder, {0.02f - 0.26f * s, 0.14f}, {-0.1f - 0.22f * s, -0.1f}, 0.075f));
  };
  Sdf torso = [=](const Vector2& q) { return Segment(q, shoulder, hip, 0.16f); };
  Sdf head = [](const Vector2& q) { return Circle(q, {0.16f, 0.66f}, 0.2f); };
  // The joined silhouette serves the outline only; the parts are kept apart so that each can have
  // its own colour.
  Sdf body = [=](const Vector2& q) { return Union(Union(legs(q), arms(q)), Union(torso(q), head(q))); };

  IconPainter p(kFigure, kFigure, kFigure / 2.0f);
  // Subtracting 0.05 from the distance grows the shape by that much on all sides, and the fills
  // that follow leave just this rim visible.
  p.Fill([=](const Vector2& q) { return body(q) - 0.05f; }, kOutline);
  p.Fill(legs, Color::FromBytes(40, 90, 200));
  p.Fill(arms, Color::FromBytes(255, 205, 160));
  p.Fill(torso, Color::FromBytes(255, 120, 40));
  p.Fill(head, Color::FromBytes(255, 205, 160));
  // Hair and an eye looking where it runs.
  p.Fill([=](const Vector2& q) { return Intersect(head(q), -(q.y - 0.7f)); }, Color::FromBytes(110, 60, 30));
  p.Fill([](const Vector2& q) { return Circle(q, {0.27f, 0.64f}, 0.04f); }, kOutline);
  return Pack(name, p);
}

const Sprite* HouseAdArt::Chaser() {
  if (const Sprite* done = Painted("housead_chaser")) return done;
  Sdf body = [](const Vector2& q) { return Box(q, {0.0f, -0.08f}, {0.78f, 0.74f}, 0.62f); };
  IconPainter p(kFigure, kFigure, kFigure / 2.0f);
  // The rim is grey, not a fixed colour, so that a tint multiplied over the sprite turns it into a
  // darker shade of the body's own colour.
  p.Fill([=](const Vector2& q) { return body(q) - 0.06f; }, Color(0.3f, 0.3f, 0.3f, 1.0f));
  p.Fill(body, Color::white());
  // Eyes on the side it runs to, pupils forward.
  for (float x : {0.08f, 0.46f}) {
    p.Fill([=](const Vector2& q) { return Circle(q, {x, 0.28f}, 0.17f); }, Color::white());
    p.Fill([=](const Vector2& q) { return Circle(q, {x + 0.07f, 0.26f}, 0.08f); }, kOutline);
  }
  Sdf mouth = [](const Vector2& q) { return Box(q, {0.2f, -0.3f}, {0.42f, 0.16f}, 0.12f); };
  p.Fill(mouth, kOutline);
  for (int i = 0; i < 4; ++i) {
    const float x = -0.12f + 0.2f * static_cast<float>(i);
    // Teeth are triangles pointing down from the mouth's top edge at y -0.14, centred at x -0.12,
    // 0.08, 0.28 and 0.48. Intersecting with the mouth cuts off what would stick out past its
    // rounded corners.
    p.Fill([=](const Vector2& q) { return Intersect(mouth(q), Polygon(q, {{x - 0.08f, -0.14f}, {x + 0.08f, -0.14f}, {x, -0.28f}})); },
           Color::white());
  }
  return Pack("housead_chaser", p);
}

const Sprite* HouseAdArt::Sunburst() {
  if (const Sprite* done = Painted("housead_sunburst")) return done;
  const Color ray = Color::FromBytes(255, 200, 70, 200), gap = Color::FromBytes(255, 120, 90, 120);
  IconPainter p(kBurst, kBurst, kBurst / 2.0f);
  p.Fill([](const Vector2& q) { return Circle(q, {0, 0}, 1.0f); }, gap, 24.0f);
  // One pass for every ray: the distance to the nearest ray's edge, from the angle off its middle.
  constexpr float kSector = 2.0f * 3.14159265f / kRays;
  p.Fill(
      [](const Vector2& q) {
        const float r = std::sqrt(q.x * q.x + q.y * q.y);
        // The remainder folds every direction onto its nearest ray, giving the angle from that
        // ray's middle. With 14 rays a sector is about 25.7 degrees, so a point at 30 degrees is
        // 4.3 off.
        const float off = std::fabs(std::remainder(std::atan2(q.y, q.x), kSector));
        // A ray fills the half of its sector within a quarter sector, about 6.4 degrees, of the
        // middle: 4.3 off is inside, 12 off is in a gap. Multiplying by r turns the angle into a
        // length, so the edge stays equally soft from centre to rim, and r - 1 cuts the rays at
        // the disc.
        return Intersect((off - kSector * 0.25f) * r, r - 1.0f);
      },
      ray);
  return Pack("housead_sunburst", p);
}
