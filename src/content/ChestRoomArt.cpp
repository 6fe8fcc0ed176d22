/*
 * Assembles chests from coloured boxes and spheres, and paints two pictures from distance shapes.
 * Chest measures from an origin in the middle of the shut chest and hangs all the lid's parts on
 * one pivot, so they turn together. Each picture is stored under a fixed name on the first
 * request, and later requests return the stored sprite.
 */
#include "content/ChestRoomArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/runner/PartBuilder.h"
#include "platform/ui/IconPainter.h"
#include "platform/ui/Sprites.h"

using namespace Shapes;

namespace {
constexpr Color kWood = Color::FromBytes(168, 92, 48);
constexpr Color kDarkWood = Color::FromBytes(112, 56, 30);
constexpr Color kBand = Color::FromBytes(255, 196, 40);
constexpr Color kTreasure = Color::FromBytes(255, 220, 80);
constexpr Color kInside = Color::FromBytes(60, 28, 16);
// The body's share of the chest's height; the lid takes the rest.
constexpr float kBodyShare = 0.62f;
constexpr float kDepth = 0.62f;
constexpr float kBandWidth = 0.09f;

// Stores the finished painting under `name`, which must be the name the caller tests with
// Sprites::Has, or it would be painted again on each request.
const Sprite* Paint(const char* name, IconPainter& p) {
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add(name, p.width(), p.height(), rgba.data());
}
}  // namespace

void ChestRoomArt::Chest(Transform* parent, PartBuilder& parts, bool open) {
  // With a height of 0.72 the body takes about 0.446 and the lid 0.274; the bottom lies at -0.36
  // and the rim at about 0.086.
  const float body = kHeight * kBodyShare;
  const float lid = kHeight - body;
  const float bottom = -kHeight * 0.5f;
  const float rim = bottom + body;
  parts.Box("Body", parent, {kWidth, body, kDepth}, {0.0f, bottom + body * 0.5f, 0.0f}, kWood);
  parts.Box("Foot", parent, {kWidth + 0.04f, 0.06f, kDepth + 0.04f}, {0.0f, bottom + 0.03f, 0.0f}, kDarkWood);
  for (float side : {-1.0f, 1.0f}) {
    // Slightly larger than the body, so the gold stands 0.015 proud of the wood at front and back
    // instead of sharing its faces.
    parts.Box(side < 0 ? "BandL" : "BandR", parent, {kBandWidth, body + 0.02f, kDepth + 0.03f},
              {side * (kWidth * 0.5f - kBandWidth), bottom + body * 0.5f, 0.0f}, kBand);
  }
  // Inside showing over the rim when open: a dark hollow heaped with gold.
  if (open) {
    // Its top lies 0.015 above the rim; level with the body's top, the two faces would coincide.
    parts.Box("Hollow", parent, {kWidth - 0.08f, 0.02f, kDepth - 0.08f}, {0.0f, rim + 0.005f, 0.0f}, kInside);
    for (int i = 0; i < 5; ++i) {
      // Five flattened balls at x -0.3, -0.15, 0, 0.15 and 0.3, the even ones towards the front
      // and the odd ones towards the back.
      const float x = (static_cast<float>(i) - 2.0f) * 0.15f;
      const float z = (i % 2 == 0 ? -0.08f : 0.08f);
      parts.Sphere("Gold" + std::to_string(i), parent, 0.12f, {x, rim + 0.04f, z}, kTreasure, {1.0f, 0.45f, 1.0f});
    }
  }
  // The lid turns on a hinge along its back edge.
  Transform* hinge = PartBuilder::Pivot("Lid", parent, {0.0f, rim, kDepth * 0.5f}, {open ? kLidOpen : 0.0f, 0.0f, 0.0f});
  // The hinge is at the back edge, so the lid's parts are shifted forward by half the depth to lie
  // over the body when shut.
  parts.Box("Top", hinge, {kWidth, lid, kDepth}, {0.0f, lid * 0.5f, -kDepth * 0.5f}, kWood);
  parts.Box("Crown", hinge, {kWidth - 0.1f, 0.05f, kDepth - 0.12f}, {0.0f, lid + 0.02f, -kDepth * 0.5f}, kDarkWood);
  for (float side : {-1.0f, 1.0f}) {
    parts.Box(side < 0 ? "BandL" : "BandR", hinge, {kBandWidth, lid + 0.02f, kDepth + 0.03f},
              {side * (kWidth * 0.5f - kBandWidth), lid * 0.5f, -kDepth * 0.5f}, kBand);
  }
  // The lock rides on the lid's front, so it swings up with it.
  parts.Box("Lock", hinge, {0.16f, 0.2f, 0.05f}, {0.0f, 0.0f, -kDepth - 0.02f}, kBand);
  // Starts inside the lock and ends 0.015 in front of it, so it stays visible.
  parts.Box("Keyhole", hinge, {0.04f, 0.08f, 0.02f}, {0.0f, -0.01f, -kDepth - 0.05f}, kInside);
}

const Sprite* ChestRoomArt::CoinPile() {
  // Painted once, whoever asks.
  if (Sprites::Has("chest_coin_pile")) return Sprites::Get("chest_coin_pile");
  constexpr int kSize = 256;
  IconPainter p(kSize, kSize, kSize / 2.0f);
  const Color rim = Color::FromBytes(196, 120, 10);
  const Color face = Color::FromBytes(255, 204, 50);
  const Color shine = Color::FromBytes(255, 240, 160);
  // Back rows first, so the front coins overlap them.
  const std::vector<Vector2> coins{{-0.5f, 0.15f}, {0.0f, 0.3f}, {0.5f, 0.15f}, {-0.72f, -0.25f}, {-0.25f, -0.15f},
                                   {0.25f, -0.15f}, {0.72f, -0.25f}, {-0.45f, -0.55f}, {0.05f, -0.5f}, {0.5f, -0.58f}};
  for (const Vector2& c : coins) {
    // Each coin is laid down from the bottom up: shadow, rim, face, highlight. The face's radius
    // of 0.23 leaves a ring 0.07 wide of the rim's 0.3.
    p.Fill([c](const Vector2& q) { return Circle(q, c + Vector2(0.0f, -0.04f), 0.3f); }, Color(0, 0, 0, 0.25f), 3.0f);
    p.Fill([c](const Vector2& q) { return Circle(q, c, 0.3f); }, rim);
    p.Fill([c](const Vector2& q) { return Circle(q, c, 0.23f); }, face);
    p.Fill([c](const Vector2& q) { return Arc(q, c, 0.15f, 100.0f, 170.0f, 0.035f); }, shine);
  }
  return Paint("chest_coin_pile", p);
}

const Sprite* ChestRoomArt::Rays() {
  if (Sprites::Has("chest_rays")) return Sprites::Get("chest_rays");
  constexpr int kSize = 256;
  IconPainter p(kSize, kSize, kSize / 2.0f);
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // Twelve rays stand 30 degrees apart.
    const float angle = 360.0f / kRays * static_cast<float>(i);
    p.Fill([angle](const Vector2& q) {
             // The sampled point is turned instead of the ray, so one wedge, 0.1 wide at its inner
             // end and 0.32 at its outer, serves for all of them.
             const Vector2 r = Turn(q, Vector2(0.0f, 0.0f), angle);
             return Polygon(r, {{-0.05f, 0.5f}, {0.05f, 0.5f}, {0.16f, 0.98f}, {-0.16f, 0.98f}});
           },
           Color(1.0f, 0.86f, 0.35f, 0.45f), 6.0f);
  }
  // A soft halo where the rays start, leaving the middle clear for the prize.
  p.Fill([](const Vector2& q) { return std::fabs(Circle(q, Vector2(0.0f, 0.0f), 0.5f)) - 0.04f; }, Color(1.0f, 0.93f, 0.6f, 0.5f), 18.0f);
  return Paint("chest_rays", p);
}
