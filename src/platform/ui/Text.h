#pragma once
// A text drawn in its rect transform with a font, size, alignment, colour and optional outline;
// wraps between words to the rectangle's width.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
 public:
  /// UTF-8; "\n" breaks a line.
  std::string text;
  /// nullptr means Font::Regular().
  Font* font = nullptr;
  /// Em size [Units: canvas units, > 0].
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Multiplies the font's line height [> 0].
  float lineSpacing = 1.0f;
  /// Wrap breaks lines to the rectangle's width; Overflow only at line breaks.
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Truncate drops lines that do not fit the rectangle's height.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  /// Band drawn around the glyphs [Units: canvas units, 0 = none, at most ~0.14 em].
  float outlineWidth = 0.0f;
  Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.5f);

  /// Width of the widest line without wrapping [Units: canvas units].
  float preferredWidth() const;
  /// Height of all lines when wrapped to the current width [Units: canvas units].
  float preferredHeight() const;
  /// Distance between baselines [Units: canvas units].
  float lineHeight() const;

  void Populate(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen) override;

 private:
  Font& UsedFont() const;
  float WrapWidth(const Rect& rect) const;
  /// The lines for a wrap width, laid out again only when something they depend on changed.
  const std::vector<TextLayout::Line>& Lines(float wrapWidth) const;

  struct LayoutCache {
    std::string text;
    const Font* font = nullptr;
    int fontSize = -1;
    float wrapWidth = -1.0f;
    std::vector<TextLayout::Line> lines;
  };
  mutable LayoutCache cache_;
};
