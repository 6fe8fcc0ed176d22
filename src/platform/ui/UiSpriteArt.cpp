/*
 * Paints the generated UI pictures from signed distance functions and returns them as named pixel
 * buffers with slicing borders. PaintAll calls one painter function per picture; each fills its
 * own IconPainter from back to front, since later fills cover earlier ones, and ends in Finish.
 * Icons work in units of 64 px around the centre, many of them through Flat or Glossy, while the
 * sliced pictures work in pixels. Throughout, adding a constant to a distance shrinks a shape by
 * that much, and subtracting one grows it and rounds its outer corners.
 */
#include "platform/ui/UiSpriteArt.h"

#include <cmath>

#include "platform/ui/IconPainter.h"

using namespace Shapes;

namespace {
constexpr int kIcon = 128;  // icon pictures are kIcon x kIcon px and span -1..1 units

constexpr Color kWhite = Color::white();
constexpr Color kGold = Color::FromBytes(255, 196, 30);
constexpr Color kGoldLight = Color::FromBytes(255, 222, 100);
constexpr Color kGoldDark = Color::FromBytes(222, 140, 0);
constexpr Color kGoldDeep = Color::FromBytes(184, 108, 0);
constexpr Color kShadow = Color(0.0f, 0.0f, 0.0f, 0.22f);

// The border is left, bottom, right, top in picture pixels; the default of zero keeps no edge
// unscaled.
UiSpriteArt::Picture Finish(std::string name, const IconPainter& p, glm::vec4 border = glm::vec4(0.0f)) {
  return {std::move(name), p.width(), p.height(), p.ToBytes(), border};
}

// Moves a shape by sampling it at the point shifted back: with by = (0, -0.06) the point (0,
// -0.06) reads the shape's origin, so the shape appears lower. The function is captured by copy,
// so the result may outlive the argument.
Sdf Offset(const Sdf& s, Vector2 by) {
  return [s, by](const Vector2& p) { return s(Vector2(p.x - by.x, p.y - by.y)); };
}

// A vertical gradient between two colours over [y0, y1].
std::function<Color(const Vector2&)> Vertical(Color bottom, Color top, float y0, float y1) {
  // The weight is 0 at y0 and 1 at y1, so the two must differ. Over -0.6..0.7 the height 0.05
  // gives 0.65 / 1.3 = 0.5. Heights outside the range pass weights below 0 or above 1 to
  // Color::Lerp.
  return [=](const Vector2& p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); };
}

// A coloured icon: a soft drop shadow, a dark rim, the body with a light top, and a glossy band.
void Glossy(IconPainter& p, const Sdf& shape, Color light, Color body, Color rim, float rimWidth = 0.07f) {
  p.Fill(Offset(shape, {0.0f, -0.06f}), kShadow, 3.0f);
  p.Fill(shape, rim);
  // Adding the rim width pulls the edge inwards, so the rim colour painted before stays visible
  // around the body. On a 128 px icon 0.07 units are about 4.5 px.
  Sdf inner = [shape, rimWidth](const Vector2& q) { return shape(q) + rimWidth; };
  p.Fill(inner, Vertical(body, light, -0.6f, 0.7f));
}

// A white icon with a faint shadow, to be tinted.
void Flat(IconPainter& p, const Sdf& shape) {
  // The shadow goes first, or it would lie over the white shape. It is part of the picture, so a
  // tint multiplies it too, and black stays black.
  p.Fill(Offset(shape, {0.0f, -0.05f}), Color(0, 0, 0, 0.18f), 2.5f);
  p.Fill(shape, kWhite);
}

UiSpriteArt::Picture Coin() {
  // 128 / 2 = 64 pixels per unit makes the picture span -1..1 both ways; the other icons use the
  // same scale.
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf disc = [](const Vector2& q) { return Circle(q, {0, 0}, 0.9f); };
  p.Fill(Offset(disc, {0.0f, -0.06f}), kShadow, 3.0f);
  p.Fill(disc, Vertical(kGoldDeep, kGoldDark, -0.9f, 0.9f));
  // The face sits 0.05 above the disc's centre, which makes the rim thicker below: it shows from
  // -0.9 to -0.75 at the bottom but just from 0.85 to 0.9 at the top.
  p.Fill([](const Vector2& q) { return Circle(q, {0, 0.05f}, 0.8f); }, Vertical(kGoldDark, kGold, -0.8f, 0.8f));
  p.Fill([](const Vector2& q) { return Circle(q, {0, 0.05f}, 0.64f); }, Vertical(kGold, kGoldLight, -0.6f, 0.7f));
  p.Stroke([](const Vector2& q) { return Circle(q, {0, 0.05f}, 0.64f); }, 0.05f, kGoldDark);
  // Embossed star in the middle.
  p.Fill([](const Vector2& q) { return Star(q, {0, 0.0f}, 0.46f, 0.21f, 5) - 0.03f; }, kGoldDeep);
  // The same star as the dark one beneath, 0.04 higher, so a dark edge remains under it and it
  // looks raised. Subtracting 0.03 rounds the tips.
  p.Fill([](const Vector2& q) { return Star(q, {0, 0.04f}, 0.46f, 0.21f, 5) - 0.03f; }, Vertical(kGoldLight, Color::FromBytes(255, 240, 170), -0.4f, 0.5f));
  // Shine on the upper left.
  p.Fill([](const Vector2& q) { return Arc(q, {0, 0.05f}, 0.72f, 105.0f, 160.0f, 0.045f); }, Color(1, 1, 1, 0.75f));
  return Finish("coin", p);
}

// Lit: gold; unlit: a grey silhouette, for a key not yet collected.
UiSpriteArt::Picture Key(bool lit) {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf key = [](const Vector2& q0) {
    // Drawn along +x, then laid on the diagonal with the head at the lower left, centred and
    // enlarged to fill the square.
    constexpr float kGrow = 1.08f;
    // Turn moves the sample point the other way, so the key itself appears turned by 45 degrees
    // counter-clockwise. Dividing by kGrow enlarges the drawing, and the added offsets shift it
    // left and up.
    Vector2 q = Turn(Vector2(q0.x / kGrow + 0.08f, q0.y / kGrow - 0.05f), {0, 0}, 45.0f);
    float head = Subtract(Circle(q, {-0.52f, 0}, 0.4f), Circle(q, {-0.52f, 0}, 0.15f));
    float shaft = Box(q, {0.22f, 0}, {0.6f, 0.13f}, 0.06f);
    // Both teeth start at y = -0.04, inside the shaft that reaches down to -0.13, so that the
    // union has no gap.
    float tooth1 = Box(q, {0.5f, -0.22f}, {0.09f, 0.18f}, 0.04f);
    float tooth2 = Box(q, {0.74f, -0.26f}, {0.09f, 0.22f}, 0.04f);
    // Sampling at divided coordinates also shrinks the distances; multiplying by kGrow brings them
    // back to painter units, so rim width and edge softness keep their size.
    return Union(Union(head, shaft), Union(tooth1, tooth2)) * kGrow;
  };
  // Both states share one outline and differ in colours and name, so one can replace the other
  // without a shift.
  if (lit) {
    Glossy(p, key, kGoldLight, kGold, kGoldDeep, 0.07f);
    return Finish("key", p);
  }
  Glossy(p, key, Color::FromBytes(150, 156, 172), Color::FromBytes(112, 118, 134), Color::FromBytes(70, 74, 88), 0.07f);
  return Finish("key_off", p);
}

// Draws one tooth on the +x axis and repeats it eight times by folding the angle of the sample
// point into a single 45 degree sector.
Sdf GearShape() {
  return [](const Vector2& q) {
    float a = std::atan2(q.y, q.x);
    float sector = 2.0f * Mathf::PI / 8.0f;
    // Folds the angle into -22.5..22.5 degrees. std::fmod keeps the sign of its first argument, so
    // 4 PI, which is 16 whole sectors, is added to make it positive without changing the result.
    // For 50 degrees: 50 + 22.5 + 720 = 792.5, the remainder by 45 is 27.5, and minus 22.5 leaves
    // 5.
    float local = std::fmod(a + sector * 0.5f + 4.0f * Mathf::PI, sector) - sector * 0.5f;
    float r = glm::length(glm::vec2(q));
    Vector2 t(r * std::cos(local), r * std::sin(local));
    // The tooth begins at 0.78 - 0.16 = 0.62, inside the body's radius of 0.66, so the two join.
    float tooth = Box(t, {0.78f, 0}, {0.16f, 0.14f}, 0.05f);
    float body = Circle(q, {0, 0}, 0.66f);
    // The hole is cut last, from the joined shape.
    return Subtract(Union(body, tooth), Circle(q, {0, 0}, 0.27f));
  };
}

UiSpriteArt::Picture Gear() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, GearShape());
  return Finish("gear", p);
}

// Shared by both speaker icons, so the loudspeaker stays in place when they are swapped. The box
// and the cone overlap between x = -0.45 and -0.32.
float SpeakerBody(const Vector2& q) {
  float box = Box(q, {-0.52f, 0}, {0.2f, 0.25f}, 0.05f);
  float cone = Polygon(q, {{-0.45f, 0.25f}, {0.02f, 0.62f}, {0.02f, -0.62f}, {-0.45f, -0.25f}}) - 0.03f;
  return Union(box, cone);
}

UiSpriteArt::Picture Speaker(bool on) {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  if (on) {
    Flat(p, [](const Vector2& q) {
      // Both waves are arcs about the middle of the cone's front edge at x = 0.02, so they seem to
      // spread from it.
      float waves = Union(Arc(q, {0.02f, 0}, 0.34f, -48.0f, 48.0f, 0.07f), Arc(q, {0.02f, 0}, 0.64f, -50.0f, 50.0f, 0.07f));
      return Union(SpeakerBody(q), waves);
    });
  } else {
    Flat(p, [](const Vector2& q) {
      float cross = Union(Segment(q, {0.3f, -0.22f}, {0.74f, 0.22f}, 0.075f), Segment(q, {0.3f, 0.22f}, {0.74f, -0.22f}, 0.075f));
      return Union(SpeakerBody(q), cross);
    });
  }
  return Finish(on ? "speaker_on" : "speaker_off", p);
}

UiSpriteArt::Picture Vibration(bool on) {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, [on](const Vector2& q) {
    // Cutting the inner box out of the outer one leaves the phone's frame, with a thicker strip
    // below the opening than above it.
    float phone = Subtract(Box(q, {0, 0}, {0.32f, 0.6f}, 0.12f), Box(q, {0, 0.03f}, {0.22f, 0.44f}, 0.04f));
    phone = Union(phone, Circle(q, {0, -0.5f}, 0.045f));
    float lines = std::min({Segment(q, {0.5f, -0.28f}, {0.5f, 0.28f}, 0.055f), Segment(q, {-0.5f, -0.28f}, {-0.5f, 0.28f}, 0.055f),
                            Segment(q, {0.7f, -0.15f}, {0.7f, 0.15f}, 0.055f), Segment(q, {-0.7f, -0.15f}, {-0.7f, 0.15f}, 0.055f)});
    float shape = Union(phone, lines);
    if (!on) {
      float slash = Segment(q, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.07f);
      // A wider band is cut out before the slash is added. With half widths of 0.16 and 0.07 a gap
      // of 0.09 stays on each side, which keeps the slash apart from the lines it crosses.
      shape = Union(Subtract(shape, Segment(q, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.16f)), slash);
    }
    return shape;
  });
  return Finish(on ? "vibration" : "vibration_off", p);
}

UiSpriteArt::Picture Hanger() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, [](const Vector2& q) {
    // The arc starts at -90 degrees, its lowest point at y = 0.5 - 0.16 = 0.34, exactly where the
    // neck begins.
    float hook = Arc(q, {0, 0.5f}, 0.16f, -90.0f, 200.0f, 0.065f);
    float neck = Segment(q, {0, 0.34f}, {0, 0.16f}, 0.065f);
    float left = Segment(q, {0, 0.16f}, {-0.82f, -0.4f}, 0.065f);
    float right = Segment(q, {0, 0.16f}, {0.82f, -0.4f}, 0.065f);
    float bar = Segment(q, {-0.82f, -0.4f}, {0.82f, -0.4f}, 0.065f);
    return std::min({hook, neck, left, right, bar});
  });
  return Finish("hanger", p);
}

UiSpriteArt::Picture Chest() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  const Color woodDark = Color::FromBytes(120, 60, 24), wood = Color::FromBytes(196, 112, 52), woodLight = Color::FromBytes(226, 146, 76);
  Sdf body = [](const Vector2& q) { return Box(q, {0, -0.32f}, {0.82f, 0.4f}, 0.08f); };
  Sdf lid = [](const Vector2& q) {
    // The large circle gives the lid a slight dome: its top lies at -1.1 + 1.65 = 0.55, just over
    // the box's 0.26 + 0.26 = 0.52. The second box trims the circle to the lid's width.
    return Union(Box(q, {0, 0.26f}, {0.82f, 0.26f}, 0.06f), Intersect(Circle(q, {0, -1.1f}, 1.65f), Box(q, {0, 0.4f}, {0.82f, 0.3f})));
  };
  Sdf whole = [=](const Vector2& q) { return Union(body(q), lid(q)); };
  p.Fill(Offset(whole, {0.0f, -0.06f}), kShadow, 3.0f);
  p.Fill(whole, woodDark);
  // Body and lid are inset by 0.07 each over the dark silhouette. This leaves a dark outline and a
  // dark seam where they meet, as the body's light part ends near y = 0.01 and the lid's starts
  // near 0.07.
  p.Fill([=](const Vector2& q) { return body(q) + 0.07f; }, Vertical(wood, woodLight, -0.7f, 0.0f));
  p.Fill([=](const Vector2& q) { return Subtract(lid(q) + 0.07f, Box(q, {0, 0}, {1, 0.06f})); }, Vertical(wood, woodLight, 0.0f, 0.6f));
  // Gold bands and the lock plate.
  p.Fill([=](const Vector2& q) { return Intersect(whole(q) + 0.07f, Union(Box(q, {-0.5f, 0}, {0.08f, 1}), Box(q, {0.5f, 0}, {0.08f, 1}))); },
         kGold);
  // The light plate is 0.04 smaller on each side than the dark one, which stays visible as its
  // rim.
  p.Fill([](const Vector2& q) { return Box(q, {0, -0.02f}, {0.15f, 0.19f}, 0.05f); }, kGoldDeep);
  p.Fill([](const Vector2& q) { return Box(q, {0, -0.02f}, {0.11f, 0.15f}, 0.04f); }, kGoldLight);
  p.Fill([](const Vector2& q) { return Union(Circle(q, {0, 0.01f}, 0.045f), Box(q, {0, -0.06f}, {0.02f, 0.06f})); }, woodDark);
  return Finish("chest", p);
}

UiSpriteArt::Picture Lock() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf shackle = [](const Vector2& q) {
    // The legs start at the arc's ends, x = -0.34 and 0.34, and run down to y = -0.05. The body's
    // top is at 0.14 and the body is painted later, so it hides their lower ends.
    return std::min({Arc(q, {0, 0.25f}, 0.34f, 0.0f, 180.0f, 0.1f), Segment(q, {-0.34f, 0.25f}, {-0.34f, -0.05f}, 0.1f),
                     Segment(q, {0.34f, 0.25f}, {0.34f, -0.05f}, 0.1f)});
  };
  Sdf body = [](const Vector2& q) { return Box(q, {0, -0.32f}, {0.6f, 0.46f}, 0.14f); };
  // One shadow for the union, so the overlap of shackle and body is not darkened twice by this
  // fill.
  p.Fill(Offset([=](const Vector2& q) { return Union(shackle(q), body(q)); }, {0.0f, -0.06f}), kShadow, 3.0f);
  p.Fill(shackle, Color::FromBytes(120, 130, 148));
  p.Fill([=](const Vector2& q) { return shackle(q) + 0.04f; }, Vertical(Color::FromBytes(168, 178, 194), Color::FromBytes(214, 222, 232), 0.0f, 0.6f));
  Glossy(p, body, kGoldLight, kGold, kGoldDeep, 0.07f);
  p.Fill([](const Vector2& q) { return Union(Circle(q, {0, -0.22f}, 0.12f), Polygon(q, {{-0.07f, -0.26f}, {0.07f, -0.26f}, {0.1f, -0.55f}, {-0.1f, -0.55f}}) - 0.02f); },
         kGoldDeep);
  return Finish("lock", p);
}

UiSpriteArt::Picture Video() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, [](const Vector2& q) {
    float body = Box(q, {-0.2f, 0}, {0.54f, 0.42f}, 0.13f);
    // The body ends at x = 0.34 and the lens polygon starts at 0.36; growing it by 0.05 brings it
    // to 0.31 and closes the gap.
    float lens = Polygon(q, {{0.36f, 0.12f}, {0.82f, 0.4f}, {0.82f, -0.4f}, {0.36f, -0.12f}}) - 0.05f;
    float play = Polygon(q, {{-0.36f, 0.2f}, {0.02f, 0.0f}, {-0.36f, -0.2f}}) - 0.03f;
    // The triangle is cut out of the body instead of painted over it, so it is a hole whatever the
    // tint.
    return Subtract(Union(body, lens), play);
  });
  return Finish("video", p);
}

UiSpriteArt::Picture Play() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  // The polygon is drawn small and grown by 0.1 for round corners, so the right tip ends at 0.76
  // instead of 0.66.
  Flat(p, [](const Vector2& q) { return Polygon(q, {{-0.38f, 0.62f}, {0.66f, 0.0f}, {-0.38f, -0.62f}}) - 0.1f; });
  return Finish("play", p);
}

UiSpriteArt::Picture StarIcon() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  // Growing by 0.05 rounds the tips; the upper one ends at -0.04 + 0.92 + 0.05 = 0.93, still
  // inside the picture.
  Glossy(p, [](const Vector2& q) { return Star(q, {0, -0.04f}, 0.92f, 0.42f, 5) - 0.05f; }, kGoldLight, kGold, kGoldDark, 0.08f);
  return Finish("star", p);
}

UiSpriteArt::Picture Arrow() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, [](const Vector2& q) {
    // The shaft runs to x = 0.16, well into the head, which starts before 0.02.
    float shaft = Box(q, {-0.3f, 0}, {0.46f, 0.15f}, 0.07f);
    float head = Polygon(q, {{0.02f, 0.58f}, {0.8f, 0.0f}, {0.02f, -0.58f}}) - 0.06f;
    return Union(shaft, head);
  });
  return Finish("arrow", p);
}

UiSpriteArt::Picture Check() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  // Both strokes share the point (-0.2, -0.4), where their round caps form a smooth corner.
  Flat(p, [](const Vector2& q) { return Union(Segment(q, {-0.6f, 0.02f}, {-0.2f, -0.4f}, 0.13f), Segment(q, {-0.2f, -0.4f}, {0.62f, 0.5f}, 0.13f)); });
  return Finish("check", p);
}

UiSpriteArt::Picture Cross() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Flat(p, [](const Vector2& q) { return Union(Segment(q, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f), Segment(q, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f)); });
  return Finish("cross", p);
}

UiSpriteArt::Picture Circle128(bool ring) {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  if (ring) {
    // The absolute distance is small on both sides of the circle, so subtracting 0.1 leaves a band
    // from 0.76 to 0.96. Its outer edge equals that of the filled circle, and the two pictures fit
    // over each other.
    p.Fill([](const Vector2& q) { return std::fabs(Circle(q, {0, 0}, 0.86f)) - 0.1f; }, kWhite);
  } else {
    p.Fill([](const Vector2& q) { return Circle(q, {0, 0}, 0.96f); }, kWhite);
  }
  return Finish(ring ? "ring" : "circle", p);
}

UiSpriteArt::Picture Glow() {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  // The softness is in pixels: 0.5 * 128 / 2 = 32 px, or half a unit, which turns the small disc
  // into a wide fade.
  p.Fill([](const Vector2& q) { return Circle(q, {0, 0}, 0.45f); }, kWhite, 0.5f * kIcon / 2.0f);
  return Finish("glow", p);
}

// Sliced pictures are drawn in pixels, origin at the centre.
UiSpriteArt::Picture Panel(const char* name, int size, float radius) {
  IconPainter p(size, size, 1.0f);
  // One pixel stays free on each side for the anti-aliased edge: a 96 px panel gets a half size of
  // 47.
  float half = size * 0.5f - 1.0f;
  p.Fill([=](const Vector2& q) { return Box(q, {0, 0}, {half, half}, radius); }, kWhite);
  // The border must hold the free pixel and the whole corner, or slicing would stretch the curve.
  // For radius 32 they take 33 px and the border is 36.
  float b = radius + 4.0f;
  return Finish(name, p, glm::vec4(b, b, b, b));
}

UiSpriteArt::Picture ButtonFace() {
  // A white face over a grey lip, so a tinted button reads as raised.
  const int w = 96, h = 104;
  const float r = 28.0f, lip = 10.0f;
  IconPainter p(w, h, 1.0f);
  // The height is reduced by the lip, then two equal boxes are placed 10 px apart. With hh = 46
  // the grey one spans -51..41 and the white one -41..51, so 10 px of grey show below the face.
  float hw = w * 0.5f - 1.0f, hh = (h - lip) * 0.5f - 1.0f;
  p.Fill([=](const Vector2& q) { return Box(q, {0, -lip * 0.5f}, {hw, hh}, r); }, Color::FromBytes(178, 178, 186));
  p.Fill([=](const Vector2& q) { return Box(q, {0, lip * 0.5f}, {hw, hh}, r); }, Vertical(Color::FromBytes(236, 236, 240), kWhite, -10.0f, 40.0f));
  // The bottom border is larger by the lip, 44 px against 34, so that neither the lip nor the
  // corners above it are stretched.
  return Finish("button", p, glm::vec4(r + 6.0f, r + lip + 6.0f, r + 6.0f, r + 6.0f));
}

UiSpriteArt::Picture Bar(const char* name, bool frame) {
  const int w = 96, h = 48;
  IconPainter p(w, h, 1.0f);
  float r = h * 0.5f - 1.0f;
  // The corner radius equals the half height of 23, which turns the box into a capsule with
  // half-round ends.
  Sdf capsule = [=](const Vector2& q) { return Box(q, {0, 0}, {w * 0.5f - 1.0f, r}, r); };
  if (frame) {
    // A stroke is centred on the edge it is given. Moving that edge in by 3 puts the 6 px band
    // wholly inside the capsule, so the frame's outline matches the plain bar's.
    p.Stroke([=](const Vector2& q) { return capsule(q) + 3.0f; }, 6.0f, kWhite);
  } else {
    p.Fill(capsule, kWhite);
  }
  // Each end takes 1 + 23 = 24 px of the 25 px side borders. There is no border above or below, so
  // the height scales as a whole.
  return Finish(name, p, glm::vec4(r + 2.0f, 0.0f, r + 2.0f, 0.0f));
}

// The keyboard focus: a thick rounded outline over a dark rim, so it reads on light faces and on
// dark veils alike.
UiSpriteArt::Picture FocusFrame() {
  const int size = 96;
  const float radius = 30.0f, inset = 13.0f;
  IconPainter p(size, size, 1.0f);
  Sdf box = [=](const Vector2& q) { return Box(q, {0, 0}, {size * 0.5f - inset, size * 0.5f - inset}, radius); };
  // The box has a half size of 48 - 13 = 35 and this band reaches 12 px to each side, ending at 47
  // within the picture. The white band covers the inner 7 px of each side, leaving 5 px dark
  // inside and outside.
  p.Stroke(box, 24.0f, Color(0.0f, 0.0f, 0.0f, 0.55f));
  p.Stroke(box, 14.0f, kWhite);
  const float b = radius + inset + 6.0f;
  return Finish("focus", p, glm::vec4(b, b, b, b));
}

UiSpriteArt::Picture SoftShadow() {
  const int size = 96;
  IconPainter p(size, size, 1.0f);
  // The 18 px margin leaves room for the 14 px soft edge to fade out before the picture ends.
  p.Fill([=](const Vector2& q) { return Box(q, {0, 0}, {size * 0.5f - 18.0f, size * 0.5f - 18.0f}, 16.0f); }, Color(0, 0, 0, 0.5f), 14.0f);
  return Finish("shadow", p, glm::vec4(40.0f, 40.0f, 40.0f, 40.0f));
}
}  // namespace

// Paints all pictures anew on each call and keeps none, so the caller owns the result. A painter
// takes effect just by being listed here, and the list's order is the order of the result.
std::vector<UiSpriteArt::Picture> UiSpriteArt::PaintAll() {
  std::vector<Picture> out;
  out.push_back(Panel("panel", 96, 32.0f));
  out.push_back(Panel("panel_small", 48, 14.0f));
  out.push_back(ButtonFace());
  out.push_back(Bar("bar", false));
  out.push_back(Bar("bar_frame", true));
  out.push_back(SoftShadow());
  out.push_back(FocusFrame());
  out.push_back(Circle128(false));
  out.push_back(Circle128(true));
  out.push_back(Glow());
  out.push_back(Coin());
  out.push_back(Key(true));
  out.push_back(Key(false));
  out.push_back(Gear());
  out.push_back(Speaker(true));
  out.push_back(Speaker(false));
  out.push_back(Vibration(true));
  out.push_back(Vibration(false));
  out.push_back(Hanger());
  out.push_back(Chest());
  out.push_back(Lock());
  out.push_back(Video());
  out.push_back(Play());
  out.push_back(StarIcon());
  out.push_back(Arrow());
  out.push_back(Check());
  out.push_back(Cross());
  return out;
}
