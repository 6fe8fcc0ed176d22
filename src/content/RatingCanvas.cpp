/*
 * Builds the rating prompt's object tree and hands its parts to the RatingDialog component on the
 * root. The dialog gets its star colours first, because the star row is painted with the dim one
 * as it is built. Presses on stars and answers come back to the dialog through callbacks that hold
 * a Ref and check it. The panel is left inactive, and what a press leads to is decided in the
 * dialog, not here.
 */
#include "content/RatingCanvas.h"

#include <functional>
#include <string>

#include "content/CanvasWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace {
const Color kCard = Color::FromBytes(255, 250, 240);
const Color kInk = Color::FromBytes(40, 50, 90);
const Color kGreen = Color::FromBytes(70, 200, 90);
const Color kBlue = Color::FromBytes(70, 150, 240);
const Color kGrey = Color::FromBytes(150, 155, 170);

// An answer: a raised face with its caption, whose root takes the press.
RectTransform* Answer(const char* name, Transform* card, const Vector2& at, const Vector2& size, const Color& face, const std::string& caption, int textSize,
                      std::function<void()> onClick) {
  RectTransform* root = RectTransform::CreateAnchored(name, card, {0.5f, 0.5f}, at, size);
  Image* back = CanvasWidgets::AddImage(root, Sprites::Get("button"), face, Image::Type::Sliced);
  // The face image is both what receives the press and, as targetGraphic, what the button tints.
  back->raycastTarget = true;
  auto* button = root->gameObject()->AddComponent<Button>();
  button->targetGraphic = back;
  button->onClick.push_back(std::move(onClick));
  CanvasWidgets::AddText(RectTransform::CreateAnchored("Caption", root->transform(), {0.5f, 0.5f}, {0, 6}, size), caption, textSize);
  return root;
}

// Needs dialog.starDim set beforehand. Position in dialog.stars, the index passed to OnStarClick
// and the left-to-right order are the same zero-based number; just the object names count from 1.
void BuildStars(RatingDialog& dialog, Transform* card) {
  const Ref<RatingDialog> owner(&dialog);
  // kGap is the distance between centres, so neighbouring stars are 20 units apart.
  constexpr float kSize = 140.0f, kGap = 160.0f;
  for (int i = 0; i < RatingDialog::kMaxStars; ++i) {
    // The integer division picks the middle star. With five stars, for example, 5 / 2 is 2 and x
    // runs -320, -160, 0, 160, 320, which is centred; an even count would sit half a step to the
    // left.
    const float x = kGap * static_cast<float>(i - RatingDialog::kMaxStars / 2);
    RectTransform* star = RectTransform::CreateAnchored(RatingCanvas::kStarName + std::to_string(i + 1), card, {0.5f, 0.5f}, {x, 90}, {kSize, kSize});
    Image* image = CanvasWidgets::AddImage(star, Sprites::Get("star"), dialog.starDim);
    image->raycastTarget = true;
    auto* button = star->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // The dialog colours the stars itself; the press tint would fight it.
    button->pressedColor = Color::white();
    // The index is captured by value, so each star keeps its own number after the loop has moved
    // on.
    button->onClick.push_back([owner, i] {
      if (owner) owner->OnStarClick(i);
    });
    dialog.stars.push_back(image);
  }
}
}  // namespace

RatingDialog* RatingCanvas::Build() {
  GameObject* root = GameObject::Create("RatingPrompt");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  auto* dialog = root->AddComponent<RatingDialog>();
  // The star sprite is gold of itself; a dim star is a faint shadow of it.
  dialog->starLit = Color::white();
  // Has to be set before BuildStars, which copies it into each star's image.
  dialog->starDim = Color(0.25f, 0.27f, 0.38f, 0.35f);
  const Ref<RatingDialog> owner(dialog);

  RectTransform* panel = RectTransform::CreateStretched("RatingPanel", root->transform());
  dialog->panel = panel->gameObject();
  // Covers the whole screen and takes presses, so what lies behind the prompt can't be pressed
  // while it is open.
  CanvasWidgets::AddImage(panel, nullptr, Color(0.02f, 0.04f, 0.12f, 0.7f))->raycastTarget = true;

  RectTransform* card = RectTransform::CreateAnchored("Card", panel->transform(), {0.5f, 0.5f}, {0, 40}, {920, 1000});
  // Created before the face so that it is drawn beneath it. Both have the card's size, and the 16
  // unit offset leaves a strip of shadow visible along the bottom edge. A new card size must be
  // changed in all three places.
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", card->transform(), {0.5f, 0.5f}, {0, -16}, {920, 1000});
  CanvasWidgets::AddImage(shadow, Sprites::Get("panel"), Color(0, 0, 0, 0.3f), Image::Type::Sliced);
  CanvasWidgets::AddImage(RectTransform::CreateAnchored("Face", card->transform(), {0.5f, 0.5f}, Vector2::zero(), {920, 1000}), Sprites::Get("panel"), kCard,
                          Image::Type::Sliced);
  Transform* c = card->transform();
  CanvasWidgets::AddText(RectTransform::CreateAnchored("Title", c, {0.5f, 0.5f}, {0, 370}, {860, 120}), "ENJOYING RUNAWAY?", 64);
  Text* ask = CanvasWidgets::AddText(RectTransform::CreateAnchored("Ask", c, {0.5f, 0.5f}, {0, 250}, {860, 80}), "Tap the stars to rate the game", 46, Color(0, 0, 0, 0));
  ask->color = kInk;
  BuildStars(*dialog, c);

  // Placed between the star row and the two lesser answers: it spans -45 to -215, while the stars
  // end at 20 and the lower answers begin at -285.
  RectTransform* rate = Answer(kRateName, c, {0, -130}, {600, 170}, kGreen, "RATE", 84, [owner] {
    if (owner) owner->OnRateClick();
  });
  dialog->rateRoot = rate->gameObject();
  dialog->rateButton = rate->gameObject()->GetComponent<Button>();
  // LATER and NEVER mirror each other about the middle: centres at -200 and 200 with a width of
  // 360 leave 40 units between them.
  dialog->laterRoot = Answer(kLaterName, c, {-200, -350}, {360, 130}, kBlue, "LATER", 60, [owner] {
                        if (owner) owner->OnLaterClick();
                      })->gameObject();
  // Cancelling means LATER rather than NEVER, so backing out of the prompt is not taken as a final
  // refusal.
  dialog->laterRoot->GetComponent<Button>()->cancel = true;
  dialog->neverRoot = Answer(kNeverName, c, {200, -350}, {360, 130}, kGrey, "NEVER", 60, [owner] {
                        if (owner) owner->OnNeverClick();
                      })->gameObject();
  // Only the panel is switched off; the root stays active, so the dialog component on it can bring
  // the panel up later.
  panel->gameObject()->SetActive(false);
  return dialog;
}
