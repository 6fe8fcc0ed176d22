/*
 * Builds the success panel, the failure panel and the skin reveal from nested rects, and stores in
 * the UIManager the objects, images and texts it needs to reach later. The helpers at the top make
 * the shared pieces: a veiled panel, a ribbon banner, a raised button, a video badge and a coin
 * amount. Each button's press goes back to the UIManager through a Ref that is tested first.
 * Creation order matters throughout, because later siblings draw over earlier ones. The two result
 * panels share a canvas and are hidden one by one, while the reveal has its own canvas, hidden as
 * a whole.
 */
#include "content/ResultCanvas.h"

#include <functional>
#include <string>

#include "content/CanvasWidgets.h"
#include "content/ResultArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace {
// Green is kept for the three buttons that carry a video badge, so a new video button should use
// it too. Gold, red and purple tint the success, failure and reveal banners.
const Color kGold = Color::FromBytes(255, 196, 40);
const Color kGreen = Color::FromBytes(70, 200, 90);
const Color kBlue = Color::FromBytes(70, 150, 240);
const Color kOrange = Color::FromBytes(255, 140, 40);
const Color kRed = Color::FromBytes(230, 60, 70);
const Color kPink = Color::FromBytes(255, 90, 170);
const Color kPurple = Color::FromBytes(150, 90, 230);

// A full-screen panel: a dim veil that takes every press, so nothing under it starts a run.
GameObject* Panel(const std::string& name, Transform* canvas, const Color& veil) {
  RectTransform* panel = RectTransform::CreateStretched(name, canvas);
  Image* back = CanvasWidgets::AddImage(panel, nullptr, veil);
  back->raycastTarget = true;
  // The panel itself is switched off, not the canvas, so success and failure can share one canvas
  // and still be shown separately. The builders go on adding children to it while it is inactive.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// The ribbon banner with its caption; returns its root.
GameObject* Banner(const std::string& name, Transform* panel, const std::string& caption, const Color& color, float y) {
  // The root has no image of its own. It only groups the shadow, ribbon and caption, so moving or
  // scaling it carries all three. The shadow is created before the ribbon and 12 units lower, so
  // just its bottom edge shows.
  RectTransform* root = RectTransform::CreateAnchored(name, panel, {0.5f, 0.5f}, {0, y}, {900, 200});
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", root->transform(), {0.5f, 0.5f}, {0, -12}, {900, 200});
  CanvasWidgets::AddImage(shadow, ResultArt::Ribbon(), Color(0, 0, 0, 0.3f), Image::Type::Sliced);
  RectTransform* ribbon = RectTransform::CreateAnchored("Ribbon", root->transform(), {0.5f, 0.5f}, Vector2::zero(), {900, 200});
  CanvasWidgets::AddImage(ribbon, ResultArt::Ribbon(), color, Image::Type::Sliced);
  RectTransform* text = RectTransform::CreateAnchored("Caption", root->transform(), {0.5f, 0.5f}, {0, 10}, {760, 140});
  // Long captions get the smaller size to stay inside the 760 unit box: "LEVEL COMPLETED" has 15
  // characters and is set at 80, while "FAILED" with 6 and "NEW SKIN!" with 9 are set at 104.
  CanvasWidgets::AddText(text, caption, caption.size() > 10 ? 80 : 104);
  return root->gameObject();
}

// A raised button whose root is what pops in; its face takes the press. `y` is from the middle
// of the panel, or from its bottom edge for `fromBottom`.
RectTransform* FaceButton(const std::string& name, Transform* panel, float y, const Vector2& size, const Color& face, std::function<void()> onClick,
                          bool fromBottom = false) {
  // Only the vertical anchor changes with `fromBottom`; `y` still places the button's centre. With
  // it set, a 200 high button at y 330 covers 230 to 430 units above the bottom edge on any screen
  // shape.
  RectTransform* root = RectTransform::CreateAnchored(name, panel, {0.5f, fromBottom ? 0.0f : 0.5f}, {0, y}, size);
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", root->transform(), {0.5f, 0.5f}, {0, -12}, size);
  CanvasWidgets::AddImage(shadow, Sprites::Get("button"), Color(0, 0, 0, 0.3f), Image::Type::Sliced);
  RectTransform* back = RectTransform::CreateAnchored("Face", root->transform(), {0.5f, 0.5f}, Vector2::zero(), size);
  Image* backImage = CanvasWidgets::AddImage(back, Sprites::Get("button"), face, Image::Type::Sliced);
  // The face is the raycast target and carries the Button; the root has neither image nor Button.
  backImage->raycastTarget = true;
  auto* button = back->gameObject()->AddComponent<Button>();
  button->targetGraphic = backImage;
  button->onClick.push_back(std::move(onClick));
  // The face is returned so that callers can hang captions and badges on it. Callers that need the
  // whole button, shadow included, must go up to its parent, as the builders below do when they
  // fill the UIManager's fields.
  return back;
}

// A video badge at the button's left end: what tells the player this one plays a video.
void VideoBadge(RectTransform* face, float size) {
  // Puts the disc 24 units in from the face's left edge. For a 700 wide face and a 150 badge, x is
  // -350 + 75 + 24 = -251, so the disc covers -326 to -176, and captions beside it must start to
  // the right of that.
  const float x = -face->rect().width * 0.5f + size * 0.5f + 24.0f;
  RectTransform* disc = RectTransform::CreateAnchored("VideoBadge", face->transform(), {0.5f, 0.5f}, {x, 4}, {size, size});
  CanvasWidgets::AddImage(disc, Sprites::Get("circle"), Color(0, 0, 0, 0.22f));
  RectTransform* icon = RectTransform::CreateAnchored("Video", disc->transform(), {0.5f, 0.5f}, Vector2::zero(), {size * 0.66f, size * 0.66f});
  CanvasWidgets::AddImage(icon, Sprites::Get("video"), Color::white());
}

// The coin and the amount, centred at `x` on the button's face.
void CoinAmount(RectTransform* face, float x, int coins, int size) {
  // Everything scales from the font size. At 84 the coin is 96.6 wide; with `x` at 70 its centre
  // falls at about -17 and its left edge at about -65, well clear of a 150 badge that ends at
  // -176.
  const float coin = static_cast<float>(size) * 1.15f;
  RectTransform* icon = RectTransform::CreateAnchored("Coin", face->transform(), {0.5f, 0.5f}, {x - coin * 0.9f, 4}, {coin, coin});
  CanvasWidgets::AddImage(icon, Sprites::Get("coin"), Color::white());
  RectTransform* amount = RectTransform::CreateAnchored("Amount", face->transform(), {0.5f, 0.5f}, {x + coin * 0.45f, 6}, {coin * 2.4f, coin});
  CanvasWidgets::AddText(amount, std::to_string(coins), size);
}

// The skin progress bar between the banner and the claims: a runner silhouette on a badge at
// its left end, the fill, and the caption over it.
void SkinBar(UIManager& ui, Transform* panel) {
  // A new skin every four won levels.
  ui.levelFillAmount = 0.25f;
  ui.animTime = 1.0f;
  constexpr float kTrackWidth = 640.0f, kTrackHeight = 92.0f, kFrame = 8.0f, kBadge = 170.0f;
  // The holder is 640 + 85 = 725 wide. The track is shifted right by 42.5, so it ends flush with
  // the holder's right edge and starts 85 in from the left, which is the centre of the badge. The
  // badge thus hides the track's left end.
  RectTransform* holder = RectTransform::CreateAnchored("FillBar", panel, {0.5f, 0.5f}, {0, 30}, {kTrackWidth + kBadge * 0.5f, kBadge});
  ui.fillBarHolder = holder->transform();
  const Vector2 track(kBadge * 0.25f, 0.0f);
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", holder->transform(), {0.5f, 0.5f}, track + Vector2(0, -10),
                                                        {kTrackWidth + 2 * kFrame, kTrackHeight + 2 * kFrame});
  CanvasWidgets::AddImage(shadow, Sprites::Get("bar"), Color(0, 0, 0, 0.3f), Image::Type::Sliced);
  RectTransform* frame = RectTransform::CreateAnchored("Frame", holder->transform(), {0.5f, 0.5f}, track, {kTrackWidth + 2 * kFrame, kTrackHeight + 2 * kFrame});
  CanvasWidgets::AddImage(frame, Sprites::Get("bar"), Color::FromBytes(245, 240, 255), Image::Type::Sliced);
  RectTransform* empty = RectTransform::CreateAnchored("Track", holder->transform(), {0.5f, 0.5f}, track, {kTrackWidth, kTrackHeight});
  CanvasWidgets::AddImage(empty, Sprites::Get("bar"), Color::FromBytes(74, 56, 128), Image::Type::Sliced);
  // The fill starts at the badge's edge, so the first share shows whole.
  const float fillLeft = kBadge - 2.0f * kFrame, fillRight = kTrackWidth + kBadge * 0.5f - 6.0f;
  // Measured from the holder's left edge, the fill runs from 154 to 719, 565 wide, and stops 6
  // short of the track's end. Its start is tucked 16 under the badge, which ends at 170. A share
  // of 0.25 fills about 141 units, up to 295.
  RectTransform* front = RectTransform::CreateAnchored("Front", holder->transform(), {0.0f, 0.5f}, {(fillLeft + fillRight) * 0.5f, 0},
                                                       {fillRight - fillLeft, kTrackHeight - 12});
  // A Filled image is cut off at `fillAmount` instead of being resized, so progress is shown by
  // changing that one value and the rect stays as laid out here.
  ui.frontImage = CanvasWidgets::AddImage(front, Sprites::Get("bar"), kPink, Image::Type::Filled);
  ui.frontImage->fillMethod = Image::FillMethod::Horizontal;
  ui.frontImage->fillOrigin = Image::Left;
  ui.frontImage->fillAmount = 0.0f;
  RectTransform* caption = RectTransform::CreateAnchored("AmountText", holder->transform(), {0.5f, 0.5f}, track + Vector2(kBadge * 0.2f, 2), {kTrackWidth, kTrackHeight});
  // The first caption is made from the same zero as `fillAmount`, so text and bar agree before any
  // progress is set. The 34 unit shift centres it on the visible part of the track, not under the
  // badge.
  ui.amountText = CanvasWidgets::AddText(caption, UIManager::FillCaption(0.0f), 58);

  // Created after the track, the fill and the caption, so it covers their left ends.
  RectTransform* badge = RectTransform::CreateAnchored("Badge", holder->transform(), {0.0f, 0.5f}, {kBadge * 0.5f, 0}, {kBadge, kBadge});
  CanvasWidgets::AddImage(badge, Sprites::Get("circle"), Color::FromBytes(245, 240, 255));
  RectTransform* disc = RectTransform::CreateAnchored("Disc", badge->transform(), {0.5f, 0.5f}, Vector2::zero(), {kBadge - 2 * kFrame, kBadge - 2 * kFrame});
  CanvasWidgets::AddImage(disc, Sprites::Get("circle"), kPurple);
  RectTransform* runner = RectTransform::CreateAnchored("Skin", disc->transform(), {0.5f, 0.5f}, {0, -4}, {kBadge * 0.7f, kBadge * 0.7f});
  CanvasWidgets::AddImage(runner, ResultArt::RunnerSilhouette(), Color::FromBytes(40, 24, 80));
  // A child of the badge and created after the disc, so it draws over the silhouette at the lower
  // right instead of being placed relative to it.
  RectTransform* lock = RectTransform::CreateAnchored("Lock", badge->transform(), {0.5f, 0.5f}, {kBadge * 0.32f, -kBadge * 0.32f}, {64, 64});
  CanvasWidgets::AddImage(lock, Sprites::Get("lock"), Color::FromBytes(255, 210, 60));
}

void BuildSuccess(UIManager& ui, Transform* canvas) {
  // The button callbacks outlive this function, so they capture this Ref by value, not the `ui`
  // parameter, and test it before calling.
  const Ref<UIManager> owner(&ui);
  ui.successPanel = Panel("SuccessPanel", canvas, Color(0.02f, 0.04f, 0.12f, 0.6f));
  Transform* panel = ui.successPanel->transform();

  // Glow, stars and banner are all children of this rect, so `successText` stands for the whole
  // heading. Their positions are relative to it: the banner at -80 ends up at 520 - 80 = 440 above
  // the panel's middle.
  RectTransform* caption = RectTransform::CreateAnchored("SuccessText", panel, {0.5f, 0.5f}, {0, 520}, {900, 460});
  ui.successText = caption->gameObject();
  RectTransform* glow = RectTransform::CreateAnchored("Glow", caption->transform(), {0.5f, 0.5f}, {0, 120}, {620, 620});
  CanvasWidgets::AddImage(glow, Sprites::Get("glow"), Color(1.0f, 0.85f, 0.3f, 0.55f));
  // Runs over -1, 0 and 1 so that `i` doubles as the side: the middle star is larger and higher,
  // the outer two sit 190 units left and right. The names come out as Star0 to Star2.
  for (int i = -1; i <= 1; ++i) {
    const float size = i == 0 ? 210.0f : 160.0f;
    const float y = i == 0 ? 170.0f : 130.0f;
    RectTransform* star = RectTransform::CreateAnchored("Star" + std::to_string(i + 1), caption->transform(), {0.5f, 0.5f}, {190.0f * static_cast<float>(i), y}, {size, size});
    CanvasWidgets::AddImage(star, Sprites::Get("star"), Color::white());
  }
  Banner("Banner", caption->transform(), "LEVEL COMPLETED", kGold, -80);
  SkinBar(ui, panel);

  RectTransform* video = FaceButton("MoneyButton_Ad", panel, -330, {700, 200}, kGreen, [owner] {
    if (owner) owner->MoneyButtonPressed(true);
  });
  ui.moneyButton_Ad = video->transform()->parent()->gameObject();
  VideoBadge(video, 150);
  // The label is written once from the UIManager's constant, so the amount is changed there and
  // not here. The same holds for the plain claim below.
  CoinAmount(video, 70, UIManager::kVideoClaimCoins, 84);

  RectTransform* plain = FaceButton("MoneyButton", panel, -590, {460, 140}, kBlue, [owner] {
    if (owner) owner->MoneyButtonPressed(false);
  });
  // Like the video claim, the root is stored and not the face, so hiding or scaling it takes the
  // shadow along.
  ui.moneyButton = plain->transform()->parent()->gameObject();
  CoinAmount(plain, 0, UIManager::kPlainClaimCoins, 60);
}

void BuildFailure(UIManager& ui, Transform* canvas) {
  const Ref<UIManager> owner(&ui);
  ui.failPanel = Panel("FailPanel", canvas, Color(0.16f, 0.02f, 0.05f, 0.6f));
  Transform* panel = ui.failPanel->transform();
  Banner("Banner", panel, "FAILED", kRed, 620);

  RectTransform* emoji = RectTransform::CreateAnchored("Emoji", panel, {0.5f, 0.5f}, {0, 230}, {400, 400});
  ui.emojiParent = emoji->gameObject();
  CanvasWidgets::AddImage(emoji, ResultArt::SadFace(), Color::white());

  // The fallen runner lies a little below the middle, from 0.3 to 0.45 of the screen's height
  // whatever its shape: the buttons stand on the road in front of it, from the bottom edge.
  RectTransform* skip = FaceButton("SkipButton", panel, 330, {700, 200}, kGreen, [owner] {
    if (owner) owner->SkipButtonPressed();
  }, true);
  ui.skipButton = skip->transform()->parent()->gameObject();
  VideoBadge(skip, 150);
  // The box covers -170 to 310 on the face, starting just right of the badge's edge at -176. A
  // larger badge needs this caption moved as well.
  RectTransform* skipText = RectTransform::CreateAnchored("Caption", skip->transform(), {0.5f, 0.5f}, {70, 6}, {480, 150});
  CanvasWidgets::AddText(skipText, "SKIP LEVEL", 76);

  // Covers 50 to 210 above the bottom edge, against 230 to 430 for skip. The 20 unit gap also has
  // to hold skip's shadow, which hangs 12 below it.
  RectTransform* retry = FaceButton("RetryButton", panel, 130, {520, 160}, kOrange, [owner] {
    if (owner) owner->RetryButtonPressed();
  }, true);
  ui.retryButton = retry->transform()->parent()->gameObject();
  RectTransform* arrow = RectTransform::CreateAnchored("Arrow", retry->transform(), {0.5f, 0.5f}, {-150, 4}, {96, 96});
  CanvasWidgets::AddImage(arrow, ResultArt::RetryArrow(), Color::white());
  RectTransform* retryText = RectTransform::CreateAnchored("Caption", retry->transform(), {0.5f, 0.5f}, {50, 6}, {300, 120});
  CanvasWidgets::AddText(retryText, "RETRY", 72);
}
// The skin reveal: the title at the top, the skin itself in the middle, seen on the wardrobe
// stage through a clear window in the canvas, and the keep and lose buttons under it.
void BuildSkinReveal(UIManager& ui, Transform* canvas) {
  const Ref<UIManager> owner(&ui);
  RectTransform* panel = RectTransform::CreateStretched("FromFillBar", canvas);
  ui.fromFillBarObj = panel->gameObject();
  // Takes every press outside the buttons; faint, since the skin under it is the point.
  Image* veil = CanvasWidgets::AddImage(panel, nullptr, Color(0.05f, 0.02f, 0.15f, 0.1f));
  veil->raycastTarget = true;
  // Under the HUD's top row, over the skin's head.
  ui.revealBandAbove = Banner("Title", panel->transform(), "NEW SKIN!", kPurple, 670)->GetComponent<RectTransform>();
  // Sparkles either side of the skin.
  for (float side : {-1.0f, 1.0f}) {
    // `side` mirrors each pair about the middle. All four share the name "Star", so a lookup by
    // name cannot tell them apart.
    RectTransform* big = RectTransform::CreateAnchored("Star", panel->transform(), {0.5f, 0.5f}, {330.0f * side, 300}, {120, 120});
    CanvasWidgets::AddImage(big, Sprites::Get("star"), Color::white());
    RectTransform* small = RectTransform::CreateAnchored("Star", panel->transform(), {0.5f, 0.5f}, {400.0f * side, 150}, {70, 70});
    CanvasWidgets::AddImage(small, Sprites::Get("star"), Color(1, 1, 1, 0.8f));
  }

  RectTransform* keep = FaceButton("KeepButton", panel->transform(), -480, {700, 200}, kGreen, [owner] {
    if (owner) owner->OnKeepItAdButtonDown();
  });
  // With the title's root this bounds the clear space for the skin: the title ends at 670 - 100 =
  // 570 and this button begins at -480 + 100 = -380, which leaves 950 units. Moving either one
  // changes that space.
  ui.revealBandBelow = keep->transform()->parent()->gameObject()->GetComponent<RectTransform>();
  VideoBadge(keep, 150);
  RectTransform* keepText = RectTransform::CreateAnchored("Caption", keep->transform(), {0.5f, 0.5f}, {70, 6}, {480, 150});
  CanvasWidgets::AddText(keepText, "KEEP IT", 84);

  RectTransform* lose = FaceButton("LoseButton", panel->transform(), -700, {380, 110}, Color(0.35f, 0.32f, 0.45f, 0.9f), [owner] {
    if (owner) owner->OnLoseItAdButtonDown();
  });
  // FaceButton put the Button on the face it returned, so the flag is set there and not on the
  // parent.
  lose->gameObject()->GetComponent<Button>()->cancel = true;
  RectTransform* loseText = RectTransform::CreateAnchored("Caption", lose->transform(), {0.5f, 0.5f}, {0, 4}, {340, 90});
  CanvasWidgets::AddText(loseText, "No thanks", 50);
}
}  // namespace

void ResultCanvas::Build(UIManager& ui) {
  GameObject* root = GameObject::Create("ResultPanels");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  BuildSuccess(ui, root->transform());
  BuildFailure(ui, root->transform());

  // A second canvas, so the reveal can be sorted above the result panels and switched on without
  // touching them.
  GameObject* reveal = GameObject::Create("SkinCanvas");
  reveal->SetLayer(Layers::UI);
  reveal->AddComponent<Canvas>()->sortOrder = kRevealSortOrder;
  ui.SkinCanvas = reveal;
  BuildSkinReveal(ui, reveal->transform());
  // Hides the canvas object, because the reveal's panel was left active by its builder, unlike the
  // two result panels.
  reveal->SetActive(false);
}
