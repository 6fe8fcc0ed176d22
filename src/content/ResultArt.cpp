/*
 * Paints the result panels' pictures from distance shapes and registers each one in Sprites under
 * a fixed name. Each method first looks for its name there, so a picture is painted on the first
 * request and later calls get the stored sprite. Within a picture the fills go from back to front,
 * a later one covering an earlier one.
 */
#include "content/ResultArt.h"

#include <vector>

#include "platform/ui/IconPainter.h"
#include "platform/ui/Sprites.h"

using namespace Shapes;

namespace {
// [Units: px] of the painted pictures.
constexpr int kIcon = 128;

const Sprite* Store(const char* name, IconPainter& p, glm::vec4 border = glm::vec4(0.0f)) {
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add(name, p.width(), p.height(), rgba.data(), border);
}
}  // namespace

const Sprite* ResultArt::SadFace() {
  if (Sprites::Has("result_sad_face")) return Sprites::Get("result_sad_face");
  // 256 px at 128 px per unit gives a square from -1 to 1 around the centre, with y pointing up;
  // the shapes below use these units.
  IconPainter p(kIcon * 2, kIcon * 2, static_cast<float>(kIcon));
  const Color skin = Color::FromBytes(255, 206, 60);
  const Color shade = Color::FromBytes(232, 160, 30);
  const Color ink = Color::FromBytes(90, 50, 20);
  p.Fill([](const Vector2& q) { return Circle(q, {0.0f, -0.05f}, 0.9f); }, Color(0, 0, 0, 0.25f), 6.0f);
  p.Fill([](const Vector2& q) { return Circle(q, {0, 0}, 0.9f); }, shade);
  // Lit from the top left, so the face reads as round.
  p.Fill([](const Vector2& q) { return Circle(q, {-0.04f, 0.05f}, 0.8f); }, [&](const Vector2& q) {
    // The blend rises with y and falls with x: 0.5 at the centre, about 0.83 at (-0.5, 0.5) and
    // about 0.18 at (0.5, -0.5).
    const float t = Mathf::Clamp01(0.5f + 0.5f * (q.y - q.x * 0.3f));
    return Color::Lerp(skin, Color::FromBytes(255, 232, 130), t);
  });
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([=](const Vector2& q) { return Box(q, {0.32f * side, 0.18f}, {0.09f, 0.14f}, 0.09f); }, ink);
    // Brows slanted up towards the middle.
    p.Fill([=](const Vector2& q) { return Segment(q, {0.16f * side, 0.5f}, {0.46f * side, 0.4f}, 0.045f); }, ink);
  }
  // The arc is the top of a circle centred low on the face, from 35 to 145 degrees, so its ends
  // turn down: the middle is at y -0.26, the ends near -0.41.
  p.Fill([](const Vector2& q) { return Arc(q, {0.0f, -0.62f}, 0.36f, 35.0f, 145.0f, 0.06f); }, ink);
  p.Fill([](const Vector2& q) { return Union(Circle(q, {0.42f, -0.12f}, 0.1f), Polygon(q, {{0.33f, -0.08f}, {0.42f, 0.1f}, {0.51f, -0.08f}})); },
         Color::FromBytes(90, 190, 255));
  return Store("result_sad_face", p);
}

const Sprite* ResultArt::RetryArrow() {
  if (Sprites::Has("result_retry")) return Sprites::Get("result_retry");
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf arrow = [](const Vector2& q) {
    // The ring leaves 70 degrees open, from 350 round to 60, and the head sits in that opening.
    // Joined by Union, both are painted in one fill.
    const float arc = Arc(q, {0, 0}, 0.62f, 60.0f, 350.0f, 0.13f);
    const float head = Polygon(q, {{0.28f, 0.52f}, {0.72f, 0.92f}, {0.78f, 0.3f}});
    return Union(arc, head);
  };
  p.Fill(arrow, Color::white());
  return Store("result_retry", p);
}

const Sprite* ResultArt::Ribbon() {
  if (Sprites::Has("result_ribbon")) return Sprites::Get("result_ribbon");
  // Wide enough that the tails keep their shape when the middle stretches.
  constexpr int kW = 192, kH = 96;
  // 48 px per unit makes the picture 4 units wide and 2 high, so x runs from -2 to 2.
  IconPainter p(kW, kH, kH / 2.0f);
  Sdf band = [](const Vector2& q) { return Box(q, {0, 0.05f}, {1.55f, 0.62f}, 0.08f); };
  Sdf tails = [](const Vector2& q) {
    return Union(Polygon(q, {{-1.96f, 0.45f}, {-1.35f, 0.45f}, {-1.35f, -0.75f}, {-1.96f, -0.75f}, {-1.72f, -0.15f}}),
                 Polygon(q, {{1.96f, 0.45f}, {1.35f, 0.45f}, {1.35f, -0.75f}, {1.96f, -0.75f}, {1.72f, -0.15f}}));
  };
  // The tails go first, in grey, so the band covers their inner ends and a tint comes out darker
  // on them than on the band.
  p.Fill(tails, Color(0.72f, 0.72f, 0.72f, 1.0f));
  p.Fill(band, Color::white());
  // A light seam along the top edge.
  p.Fill([](const Vector2& q) { return Box(q, {0, 0.52f}, {1.5f, 0.05f}, 0.04f); }, Color(1, 1, 1, 0.5f));
  // The side borders of 72 px leave the middle 48 of 192 to stretch. The tails' inner edges, at x
  // -1.35 and 1.35, lie about 31 px from the ends, well inside the borders.
  return Store("result_ribbon", p, glm::vec4(72.0f, 20.0f, 72.0f, 20.0f));
}

const Sprite* ResultArt::RunnerSilhouette() {
  if (Sprites::Has("result_runner")) return Sprites::Get("result_runner");
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf body = [](const Vector2& q) {
    float d = Circle(q, {0.0f, 0.66f}, 0.24f);
    d = Union(d, Box(q, {0.0f, 0.08f}, {0.26f, 0.32f}, 0.12f));
    // Arms and legs are written once and mirrored by the sign of side.
    for (float side : {-1.0f, 1.0f}) {
      d = Union(d, Segment(q, {0.2f * side, 0.3f}, {0.56f * side, -0.06f}, 0.1f));
      d = Union(d, Segment(q, {0.13f * side, -0.2f}, {0.2f * side, -0.84f}, 0.12f));
    }
    return d;
  };
  p.Fill(body, Color::white());
  return Store("result_runner", p);
}
