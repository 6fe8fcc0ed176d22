/*
 * Paints the wardrobe's icons from signed distance functions, which are negative inside a shape,
 * and registers the pixels as named sprites. A portrait is layered back to front: each Fill covers
 * what was painted before it, so the order of the calls decides what hides what. The hat and hair
 * shapes come from two lookup functions that return an empty function for a bare head, and the
 * portrait code tests for that before calling them. Theme swatches take their colours from
 * ThemeTextures instead of a flat fill. PlatformMaterial stands apart and makes a material, not a
 * picture.
 */
#include "content/WardrobeArt.h"

#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/IconPainter.h"
#include "platform/ui/Sprites.h"

using namespace Shapes;
using Hat = RunnerSkins::Hat;
using Hair = RunnerSkins::Hair;

namespace {
constexpr int kIcon = 160;
constexpr int kFrame = 96;
const Color kRim = Color::FromBytes(30, 30, 50);

// The hat's outline over a head of radius 0.34 centred at (0, 0.18).
Sdf HatShape(Hat kind) {
  // Coordinates have y pointing up, so a hat's parts lie at larger y than the head's centre. A hat
  // added to the enum needs a case here, or it falls through to the empty result.
  switch (kind) {
    case Hat::None: return nullptr;
    case Hat::Cap:
      return [](const Vector2& q) { return Union(Box(q, {0.0f, 0.44f}, {0.34f, 0.1f}, 0.08f), Box(q, {0.26f, 0.36f}, {0.2f, 0.04f}, 0.03f)); };
    case Hat::ChefHat:
      return [](const Vector2& q) {
        return Union(Box(q, {0.0f, 0.48f}, {0.26f, 0.08f}, 0.02f),
                     Union(Circle(q, {0.0f, 0.68f}, 0.2f), Union(Circle(q, {-0.16f, 0.62f}, 0.14f), Circle(q, {0.16f, 0.62f}, 0.14f))));
      };
    case Hat::Crown:
      return [](const Vector2& q) {
        return Polygon(q, {{-0.26f, 0.42f}, {0.26f, 0.42f}, {0.3f, 0.72f}, {0.14f, 0.56f}, {0.0f, 0.76f}, {-0.14f, 0.56f}, {-0.3f, 0.72f}});
      };
    case Hat::Headband:
      return [](const Vector2& q) { return Union(Box(q, {0.0f, 0.3f}, {0.35f, 0.06f}, 0.02f), Segment(q, {0.3f, 0.3f}, {0.5f, 0.16f}, 0.04f)); };
    case Hat::PirateHat:
      return [](const Vector2& q) {
        return Union(Polygon(q, {{-0.52f, 0.42f}, {0.52f, 0.42f}, {0.28f, 0.56f}, {-0.28f, 0.56f}}), Box(q, {0.0f, 0.6f}, {0.22f, 0.12f}, 0.1f));
      };
    case Hat::Antenna:
      return [](const Vector2& q) { return Union(Segment(q, {0.0f, 0.5f}, {0.0f, 0.72f}, 0.025f), Circle(q, {0.0f, 0.76f}, 0.07f)); };
    case Hat::Beanie:
      return [](const Vector2& q) { return Union(Box(q, {0.0f, 0.42f}, {0.35f, 0.16f}, 0.16f), Circle(q, {0.0f, 0.64f}, 0.08f)); };
  }
  return nullptr;
}

// Long hair has a second, lower box that hangs down to y = -0.24, behind the face; SkinPortrait
// treats this kind separately because of it.
Sdf HairShape(Hair kind) {
  switch (kind) {
    case Hair::None: return nullptr;
    case Hair::Short: return [](const Vector2& q) { return Box(q, {0.0f, 0.4f}, {0.34f, 0.12f}, 0.12f); };
    case Hair::Mohawk: return [](const Vector2& q) { return Box(q, {0.0f, 0.52f}, {0.07f, 0.2f}, 0.05f); };
    case Hair::Long: return [](const Vector2& q) { return Union(Box(q, {0.0f, 0.38f}, {0.37f, 0.14f}, 0.14f), Box(q, {0.0f, 0.06f}, {0.4f, 0.3f}, 0.1f)); };
  }
  return nullptr;
}

// The pixel buffer lives only until this function returns. The default border of zero suits
// pictures that are not sliced.
const Sprite* Add(const std::string& name, const IconPainter& p, glm::vec4 border = glm::vec4(0.0f)) {
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add(name, p.width(), p.height(), rgba.data(), border);
}
}  // namespace

const Sprite* WardrobeArt::SkinPortrait(int index) {
  const RunnerSkins::Look& look = RunnerSkins::LookOf(index);
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  Sdf torso = [](const Vector2& q) { return Box(q, {0.0f, -0.62f}, {0.5f, 0.36f}, 0.22f); };
  Sdf arms = [](const Vector2& q) { return Union(Box(q, {-0.58f, -0.66f}, {0.12f, 0.3f}, 0.1f), Box(q, {0.58f, -0.66f}, {0.12f, 0.3f}, 0.1f)); };
  Sdf head = [](const Vector2& q) { return Circle(q, {0.0f, 0.18f}, 0.34f); };
  Sdf neck = [](const Vector2& q) { return Box(q, {0.0f, -0.2f}, {0.1f, 0.1f}); };
  Sdf hat = HatShape(look.hatKind);
  Sdf hair = HairShape(look.hairKind);
  // The union of the figure's parts, used for the rim alone. Hat and hair are tested first because
  // calling an empty function would fail.
  Sdf body = [=](const Vector2& q) {
    float d = Union(Union(torso(q), arms(q)), Union(head(q), neck(q)));
    if (hair) d = Union(d, hair(q));
    if (hat) d = Union(d, hat(q));
    return d;
  };
  // A dark rim around the whole figure, as the runner's outline on the course.
  p.Fill([=](const Vector2& q) { return body(q) - 0.05f; }, kRim);
  // Painted before the arms and torso, which cover most of it and leave parts near the shoulders.
  if (look.backpack) p.Fill([](const Vector2& q) { return Box(q, {0.0f, -0.55f}, {0.62f, 0.3f}, 0.16f); }, Color::FromBytes(130, 80, 40));
  p.Fill(arms, look.shirt);
  p.Fill(torso, look.shirt);
  if (look.backpack) {
    // The straps go over the shirt and take the skin's hat colour.
    p.Fill([](const Vector2& q) { return Union(Segment(q, {-0.28f, -0.3f}, {-0.22f, -0.9f}, 0.045f), Segment(q, {0.28f, -0.3f}, {0.22f, -0.9f}, 0.045f)); },
           look.hat);
  }
  p.Fill([](const Vector2& q) { return Box(q, {0.0f, -0.96f}, {0.44f, 0.06f}); }, look.pants);
  p.Fill(neck, look.skin);
  // The whole of the long hair goes down before the head, so the face covers its middle and the
  // sides frame it.
  if (look.hairKind == Hair::Long) p.Fill([=](const Vector2& q) { return hair(q); }, look.hair);
  p.Fill(head, look.skin);
  // Other hair goes over the head, since it has to cover the scalp.
  if (hair && look.hairKind != Hair::Long) p.Fill(hair, look.hair);
  // The top of the long hair is painted again, with the same box as in HairShape, because the head
  // has just covered it. The two boxes must be kept alike.
  if (look.hairKind == Hair::Long) p.Fill([](const Vector2& q) { return Box(q, {0.0f, 0.38f}, {0.37f, 0.14f}, 0.14f); }, look.hair);
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([=](const Vector2& q) { return Box(q, {0.12f * side, 0.2f}, {0.045f, 0.06f}, 0.03f); }, look.eyes);
  }
  // Angles from 200 to 340 degrees run through 270, the bottom of the circle, which makes a smile.
  p.Fill([](const Vector2& q) { return Arc(q, {0.0f, 0.08f}, 0.12f, 200.0f, 340.0f, 0.025f); }, Color::FromBytes(120, 50, 50));
  if (hat) p.Fill(hat, look.hat);
  if (look.hatKind == Hat::PirateHat) {
    p.Fill([](const Vector2& q) { return Circle(q, {0.0f, 0.58f}, 0.05f); }, Color::white());
    // Centred on the eye at x = 0.12 and wide enough to hide it, so it has to come after the eyes.
    p.Fill([](const Vector2& q) { return Circle(q, {0.12f, 0.2f}, 0.08f); }, kRim);
  }
  return Add("wardrobe_skin_" + std::to_string(index), p);
}

std::array<const Sprite*, RunnerSkins::kCount> WardrobeArt::SkinPortraits() {
  std::array<const Sprite*, RunnerSkins::kCount> out{};
  for (int i = 0; i < RunnerSkins::kCount; ++i) out[static_cast<size_t>(i)] = SkinPortrait(i);
  return out;
}

const Sprite* WardrobeArt::ThemeSwatch(int index) {
  IconPainter p(kIcon, kIcon, kIcon / 2.0f);
  // A tile seen from above, a little shorter across than along as on the course.
  Sdf tile = [](const Vector2& q) { return Box(q, {0.0f, 0.0f}, {0.66f, 0.86f}, 0.16f); };
  p.Fill([=](const Vector2& q) { return tile(q) - 0.05f; }, kRim);
  // Maps the tile's extent to texture coordinates from 0 to 1: x = -0.66 gives 0, x = 0 gives 0.5
  // and x = 0.33 gives 0.75. The divisors must match the half sizes of the tile box.
  p.Fill(tile, [index](const Vector2& q) { return ThemeTextures::Pixel(index, (q.x / 0.66f + 1.0f) * 0.5f, (q.y / 0.86f + 1.0f) * 0.5f); });
  return Add("wardrobe_theme_" + std::to_string(index), p);
}

std::array<const Sprite*, ThemeTextures::kCount> WardrobeArt::ThemeSwatches() {
  std::array<const Sprite*, ThemeTextures::kCount> out{};
  for (int i = 0; i < ThemeTextures::kCount; ++i) out[static_cast<size_t>(i)] = ThemeSwatch(i);
  return out;
}

const Sprite* WardrobeArt::Frame() {
  IconPainter p(kFrame, kFrame, kFrame / 2.0f);
  p.Stroke([](const Vector2& q) { return Box(q, {0.0f, 0.0f}, {0.84f, 0.84f}, 0.4f); }, 0.18f, Color::white());
  // 96 * 0.42 is about 40 pixels a side, which keeps the rounded corners unstretched and leaves a
  // middle strip of about 15 pixels to stretch.
  const float border = kFrame * 0.42f;
  return Add("wardrobe_frame", p, glm::vec4(border));
}

std::shared_ptr<Material> WardrobeArt::PlatformMaterial(const Color& tint) {
  // Each call makes a new material, so tiles that are to be drawn together must share one returned
  // pointer.
  auto material = std::make_shared<Material>(Shader::Find("lit"));
  material->SetColor(tint);
  material->enableInstancing = true;
  return material;
}
