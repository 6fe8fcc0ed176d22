/*
 * Builds the pause screen's object tree and connects its buttons to the PauseScreen component on
 * the root. A press travels from a button's image through its onClick callback to a method of that
 * component, which holds the panel, the sound caption and the quit question as handles. The
 * callbacks keep a Ref to the component and check it on each press. Panel and question are handed
 * over inactive, so building the canvas shows nothing.
 */
#include "content/PauseCanvas.h"

#include <functional>

#include "content/CanvasWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/PauseScreen.h"

namespace {
const Color kVeil = Color(0.04f, 0.06f, 0.16f, 0.72f);
const Color kResumeFace = Color::FromBytes(60, 200, 90);
const Color kFace = Color::FromBytes(70, 170, 255);
const Color kQuitFace = Color::FromBytes(235, 60, 90);
const Color kCard = Color::FromBytes(246, 244, 255);
const Color kInk = Color::FromBytes(70, 60, 120);
// Button size and the gap between the buttons' centres [Units: canvas units].
const Vector2 kButton = {620, 150};
// Leaves 40 units between buttons 150 high. It also sets the column: title at 380, then buttons at
// 0, -190 and -380.
constexpr float kRow = 190.0f;

// A wide button with a caption; returns its button.
Button* WideButton(const char* name, Transform* panel, float y, const Color& face, const char* caption, std::function<void()> onClick, Text** captionOut = nullptr) {
  RectTransform* root = RectTransform::CreateAnchored(name, panel, {0.5f, 0.5f}, {0, y}, kButton);
  Image* back = CanvasWidgets::AddImage(root, Sprites::Get("button"), face, Image::Type::Sliced);
  // The root's image covers the whole button and takes the press, so the caption needs no part in
  // it.
  back->raycastTarget = true;
  auto* button = root->gameObject()->AddComponent<Button>();
  button->targetGraphic = back;
  button->onClick.push_back(std::move(onClick));
  Text* text = CanvasWidgets::AddText(RectTransform::CreateAnchored("Caption", root->transform(), {0.5f, 0.5f}, {0, 4}, kButton), caption, 72);
  // Handed out only on request, for a caption that has to change after the build.
  if (captionOut) *captionOut = text;
  return button;
}

// The question before quitting: a card over the pause buttons, which its veil keeps from presses.
GameObject* BuildQuitQuestion(Transform* panel, const Ref<PauseScreen>& owner) {
  RectTransform* question = RectTransform::CreateStretched("QuitQuestion", panel);
  // Lies over the pause veil, which has the same 0.72 opacity, so with the question open about 8%
  // of the game shows through (0.28 x 0.28).
  CanvasWidgets::AddImage(question, nullptr, kVeil)->raycastTarget = true;
  // Centred one row down to hide the whole button column: at height 700 it spans 160 to -540,
  // while the buttons reach from 75 down to -455. Moving the buttons means checking this again.
  RectTransform* card = RectTransform::CreateAnchored("Card", question->transform(), {0.5f, 0.5f}, {0, -kRow}, {860, 700});
  CanvasWidgets::AddImage(card, Sprites::Get("panel"), kCard, Image::Type::Sliced)->raycastTarget = true;
  CanvasWidgets::AddText(RectTransform::CreateAnchored("Title", card->transform(), {0.5f, 0.5f}, {0, 240}, {800, 120}), "QUIT THE GAME?", 76);
  Text* note = CanvasWidgets::AddText(RectTransform::CreateAnchored("Note", card->transform(), {0.5f, 0.5f}, {0, 130}, {800, 80}), "Your progress is kept.", 46,
                                      Color(0, 0, 0, 0));
  note->color = kInk;
  WideButton(PauseCanvas::kQuitYesName, card->transform(), -20.0f, kQuitFace, "QUIT", [owner] {
    if (owner) owner->ConfirmQuit();
  });
  // The cancel mark belongs to the answer that keeps the game running, never to QUIT.
  WideButton(PauseCanvas::kQuitNoName, card->transform(), -20.0f - kRow, kResumeFace, "KEEP PLAYING", [owner] {
    if (owner) owner->KeepPlaying();
  })->cancel = true;
  question->gameObject()->SetActive(false);
  return question->gameObject();
}
}  // namespace

PauseScreen* PauseCanvas::Build(HouseAdScreen* houseAd) {
  GameObject* root = GameObject::Create("Pause");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  auto* screen = root->AddComponent<PauseScreen>();
  screen->houseAd = houseAd;
  // Shared by the callbacks below in place of the raw pointer, so a press after the component's
  // destruction is ignored.
  const Ref<PauseScreen> owner(screen);

  RectTransform* panel = RectTransform::CreateStretched("Panel", root->transform());
  // The panel is a child apart from the root, so hiding it leaves the root, and PauseScreen on it,
  // active.
  screen->panel = panel->gameObject();
  // The veil takes every press, so nothing of the game under it is pressed.
  CanvasWidgets::AddImage(RectTransform::CreateStretched("Veil", panel->transform()), nullptr, kVeil)->raycastTarget = true;
  CanvasWidgets::AddText(RectTransform::CreateAnchored("Title", panel->transform(), {0.5f, 0.5f}, {0, 2.0f * kRow}, {1000, 200}), "PAUSED", 140);
  WideButton(kResumeName, panel->transform(), 0.0f, kResumeFace, "RESUME", [owner] {
    if (owner) owner->Resume();
  })->cancel = true;
  Text* sound = nullptr;
  // WideButton fills in the caption pointer before it returns, so it is valid for the assignment
  // below. "SOUND ON" is just the starting text.
  WideButton(kSoundName, panel->transform(), -kRow, kFace, "SOUND ON", [owner] {
    if (owner) owner->ToggleSound();
  }, &sound);
  screen->soundCaption = sound;
  WideButton(kQuitName, panel->transform(), -2.0f * kRow, kQuitFace, "QUIT", [owner] {
    if (owner) owner->Quit();
  });
  // Built last so that it is the panel's last child and is drawn over the title and buttons.
  screen->quitQuestion = BuildQuitQuestion(panel->transform(), owner);
  panel->gameObject()->SetActive(false);
  return screen;
}
