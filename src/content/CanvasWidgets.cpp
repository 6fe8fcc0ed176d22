/*
 * Adds a picture or caption component to the rectangle's own object and sets its look, with
 * presses off.
 */
#include "content/CanvasWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

const Color CanvasWidgets::kOutline = Color(0.05f, 0.1f, 0.25f, 0.75f);

Image* CanvasWidgets::AddImage(RectTransform* rt, const Sprite* sprite, const Color& color, Image::Type type) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->type = type;
  // Any other type, such as a sliced button face, has to stretch to its rectangle, so it gives up
  // the sprite's proportions.
  image->preserveAspect = type == Image::Type::Simple;
  image->raycastTarget = false;
  return image;
}

Text* CanvasWidgets::AddText(RectTransform* rt, const std::string& text, int size, const Color& outline) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->text = text;
  label->font = Font::Bold();
  label->fontSize = size;
  label->alignment = TextAnchor::MiddleCenter;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->color = Color::white();
  // A caption of size 72 gets an outline 7.2 wide.
  label->outlineWidth = static_cast<float>(size) * 0.1f;
  label->outlineColor = outline;
  label->raycastTarget = false;
  return label;
}
