/*
 * Builds the canvas on which coins fly to the counter. Build wires a UIGoldManager to a stretched
 * container, the counter's text and BuildPiece, which makes one coin from three layered images.
 * The sparkle is painted in code and registered as a sprite, while glow and coin are looked up by
 * name.
 */
#include "content/GoldCanvas.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IconPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "ui/UIGoldManager.h"

namespace {
const Color kGlow = Color::FromBytes(255, 206, 70, 190);
const Color kSparkle = Color(1.0f, 1.0f, 0.94f, 1.0f);

// A white four-pointed twinkle in a soft halo.
const Sprite* Sparkle() {
  constexpr int kSize = 64;
  // The third argument, half the size, is the number of pixels per shape unit, so shapes drawn
  // between -1 and 1 fill the picture.
  IconPainter p(kSize, kSize, kSize / 2.0f);
  p.Fill([](const Vector2& q) { return Shapes::Circle(q, {0, 0}, 0.22f); }, Color(1, 1, 1, 0.55f), 10.0f);
  // Eight corners alternate between tips 0.95 from the centre and inner corners at 0.13 on both
  // axes, which gives the thin, pinched arms.
  const std::vector<Vector2> star = {{0, 0.95f}, {0.13f, 0.13f}, {0.95f, 0}, {0.13f, -0.13f}, {0, -0.95f}, {-0.13f, -0.13f}, {-0.95f, 0}, {-0.13f, 0.13f}};
  p.Fill([&](const Vector2& q) { return Shapes::Polygon(q, star); }, Color::white());
  std::vector<uint8_t> rgba = p.ToBytes();
  return Sprites::Add("coin_sparkle", p.width(), p.height(), rgba.data());
}

// Coins never take a tap meant for the buttons under them.
void AddImage(RectTransform* rt, const Sprite* sprite, const Color& color) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
}

// Every measure scales with s, so the layers keep their proportions if kPieceSize changes: at 126
// the glow is about 227 wide and the sparkle about 53. The order matters too, as later children
// are drawn over earlier ones.
GameObject* BuildPiece(Transform* parent) {
  const float s = GoldCanvas::kPieceSize;
  RectTransform* piece = RectTransform::CreateAnchored("GoldPiece", parent, {0.5f, 0.5f}, Vector2::zero(), {s, s});
  AddImage(RectTransform::CreateAnchored("Glow", piece->transform(), {0.5f, 0.5f}, Vector2::zero(), {s * 1.8f, s * 1.8f}), Sprites::Get("glow"), kGlow);
  AddImage(RectTransform::CreateAnchored("Coin", piece->transform(), {0.5f, 0.5f}, Vector2::zero(), {s, s}), Sprites::Get("coin"), Color::white());
  // On the rim, upper left, where the coin's own shine is.
  AddImage(RectTransform::CreateAnchored("Sparkle", piece->transform(), {0.5f, 0.5f}, {-s * 0.27f, s * 0.3f}, {s * 0.42f, s * 0.42f}), Sparkle(), kSparkle);
  return piece->gameObject();
}
}  // namespace

UIGoldManager* GoldCanvas::Build(Text* goldText) {
  GameObject* root = GameObject::Create("FlyingCoins");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  auto* manager = root->AddComponent<UIGoldManager>();
  RectTransform* container = RectTransform::CreateStretched("Container", root->transform());
  manager->Container = container->transform();
  // The manager gets the function itself, not a finished piece, so no coin is created in the
  // container here.
  manager->GoldReference = BuildPiece;
  manager->GoldText = goldText;
  manager->GoldCount = kGoldCount;
  return manager;
}
