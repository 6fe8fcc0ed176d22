/*
 * Builds the loading screen's object tree in code and returns the component that controls it.
 * Build creates the parts from back to front under one canvas, places each with Layout, and adds
 * the LoadingScreen component last, when the parts it refers to exist. Later the bar is driven
 * through barFront, and ShowError swaps the bar for the message.
 */
#include "ui/LoadingScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace {
const Color kBackdrop = Color::FromBytes(64, 170, 255);
const Color kBackdropLow = Color::FromBytes(120, 210, 255);
const Color kTrack = Color::FromBytes(24, 92, 170);
const Color kFill = Color::FromBytes(255, 214, 64);

// Equal anchors make size the element's own size; spread anchors make it a difference from the
// anchored area, so zero fills that area exactly. A rect transform is added only when the object
// has none, as with the plain Bar object.
RectTransform* Layout(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* AddImage(const char* name, Transform* parent, const char* sprite, Image::Type type, const Color& color) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(Layers::UI);
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite ? Sprites::Get(sprite) : nullptr;
  image->type = type;
  image->color = color;
  // Off for every image made here, so decoration takes no taps; Build turns it on again for the
  // backdrop alone.
  image->raycastTarget = false;
  return image;
}

Text* AddText(const char* name, Transform* parent, const std::string& text, int size, Font* font) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(Layers::UI);
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->font = font;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color::white();
  label->raycastTarget = false;
  return label;
}
}  // namespace

void LoadingScreen::ShowError(const std::string& text) {
  if (message) {
    message->text = text;
    message->gameObject()->SetActive(true);
  }
  // Hidden as a whole: the caption, track, fill and frame are all children of this object.
  if (bar) bar->SetActive(false);
}

LoadingScreen* LoadingScreen::Build() {
  GameObject* root = GameObject::Create("LoadingScreen");
  root->SetLayer(Layers::UI);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = 100;  // over the HUD and every panel
  Transform* t = root->transform();

  // A flat backdrop with a lighter band low down: sky over haze.
  Image* backdrop = AddImage("Backdrop", t, nullptr, Image::Type::Simple, kBackdrop);
  backdrop->raycastTarget = true;  // the screen swallows taps while it is up
  Layout(backdrop->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* haze = AddImage("Haze", t, nullptr, Image::Type::Simple, kBackdropLow);
  // Covers the full width and the lowest 22% of the height, 220 of 1000 px.
  Layout(haze->gameObject(), {0, 0}, {1, 0.22f}, {0, 0}, {0, 0});

  Text* title = AddText("Title", t, "Runaway", 180, Font::Bold());
  title->outlineWidth = 12.0f;
  title->outlineColor = Color(0.05f, 0.25f, 0.55f, 0.6f);
  // A title wider than its 1000 px box runs over the edge instead of breaking into two lines.
  title->horizontalOverflow = HorizontalWrapMode::Overflow;
  Layout(title->gameObject(), {0.5f, 0.62f}, {0.5f, 0.62f}, {0, 0}, {1000, 260});

  // The bar: a dark rounded track, the yellow fill inside it, a white frame over both, and a
  // caption above.
  GameObject* barGo = GameObject::Create("Bar", t);
  barGo->SetLayer(Layers::UI);
  Layout(barGo, {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {720, 72});
  Text* caption = AddText("Caption", barGo->transform(), "Loading...", 44, Font::Bold());
  caption->color = Color(1, 1, 1, 0.85f);
  Layout(caption->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 50}, {720, 60});
  Image* track = AddImage("Track", barGo->transform(), "bar", Image::Type::Sliced, kTrack);
  Layout(track->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* fill = AddImage("BarFront", barGo->transform(), "bar", Image::Type::Filled, kFill);
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::Left;
  // Starts empty and grows from the left; 0.5 would show the left half.
  fill->fillAmount = 0.0f;
  // The negative size insets the fill by 8 px on each side: in the 720 by 72 bar it measures 704
  // by 56, leaving a rim of the track visible.
  Layout(fill->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-16, -16});
  Image* frame = AddImage("Frame", barGo->transform(), "bar_frame", Image::Type::Sliced, Color::white());
  Layout(frame->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});

  Text* error = AddText("Message", t, "", 40, Font::Regular());
  // Centred almost where the bar is, at 0.32 against 0.3 of the height, which is why ShowError
  // hides one as it shows the other.
  Layout(error->gameObject(), {0.5f, 0.32f}, {0.5f, 0.32f}, {0, 0}, {960, 400});
  error->gameObject()->SetActive(false);

  auto* screen = root->AddComponent<LoadingScreen>();
  screen->barFront = fill;
  screen->bar = barGo;
  screen->message = error;
  return screen;
}
