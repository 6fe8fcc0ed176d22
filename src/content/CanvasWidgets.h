#pragma once
// The canvas builders' most common widgets: a picture and a bold outlined caption, neither of
// which takes presses (a builder turns that on where a widget is to be pressed).
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

class RectTransform;
class Text;
struct Sprite;

class CanvasWidgets {
 public:
  /// The HUD's dark blue outline.
  static const Color kOutline;

  /// `sprite` (nullptr: a plain rectangle) in `color` over the rectangle; a simple image keeps
  /// the sprite's aspect.
  static Image* AddImage(RectTransform* rt, const Sprite* sprite, const Color& color, Image::Type type = Image::Type::Simple);
  /// A white bold line of `size` centred in the rectangle, never wrapped, outlined by a tenth
  /// of its size.
  static Text* AddText(RectTransform* rt, const std::string& text, int size, const Color& outline = kOutline);
};
