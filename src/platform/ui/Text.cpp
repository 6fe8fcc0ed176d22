/*
 * Turns a string into glyph quads in two passes over the laid-out lines, outlines and then fills.
 * Line breaking is left to TextLayout and its result cached by text, font, size and wrap width;
 * lineSpacing is not in that key, since it affects only how lines are stacked. Populate places the
 * block by alignment, steps along each line with the same advances and kerning that TextLayout
 * summed for its width, and sends the corners through toScreen into the mesh.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"

Font& Text::UsedFont() const { return font ? *font : *Font::Regular(); }

float Text::lineHeight() const {
  Font& f = UsedFont();
  return (f.ascent() - f.descent() + f.lineGap()) * static_cast<float>(fontSize) * lineSpacing;
}

float Text::WrapWidth(const Rect& rect) const {
  // Zero would tell TextLayout not to wrap, so a rectangle without width gets a tiny one and
  // breaks after each letter.
  return horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(rect.width, 1e-3f) : 0.0f;
}

const std::vector<TextLayout::Line>& Text::Lines(float wrapWidth) const {
  Font& f = UsedFont();
  if (cache_.text != text || cache_.font != &f || cache_.fontSize != fontSize || cache_.wrapWidth != wrapWidth) {
    cache_.lines = TextLayout(f, text, static_cast<float>(fontSize), wrapWidth).lines();
    cache_.text = text;
    cache_.font = &f;
    cache_.fontSize = fontSize;
    cache_.wrapWidth = wrapWidth;
  }
  return cache_.lines;
}

// Laid out apart from the cache, so asking for this width does not evict the wrapped lines.
float Text::preferredWidth() const { return TextLayout(UsedFont(), text, static_cast<float>(fontSize), 0.0f).width(); }

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  return static_cast<float>(Lines(WrapWidth(r)).size()) * lineHeight();
}

void Text::Populate(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen) {
  Color fill = drawColor();
  if (text.empty() || fontSize <= 0 || (fill.a <= 0.0f && outlineWidth <= 0.0f)) return;
  Font& f = UsedFont();
  float size = static_cast<float>(fontSize);
  const std::vector<TextLayout::Line>& all = Lines(WrapWidth(rect));
  float lh = lineHeight();
  size_t lineCount = all.size();
  if (verticalOverflow == VerticalWrapMode::Truncate && lh > 0.0f) {
    // The small slack keeps a line that rounding would lose: height 96 with lines of 48 gives 2,
    // height 95 gives 1.
    lineCount = std::min(lineCount, static_cast<size_t>(std::floor((rect.height + 1e-3f) / lh)));
  }
  // The enum runs in rows of three: MiddleRight is 5, so column 2 and row 1.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float blockHeight = static_cast<float>(lineCount) * lh;
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.yMin() + blockHeight;
  // Glyphs sit in the middle of each line's box.
  float inBox = (lh - (f.ascent() - f.descent()) * size) * 0.5f + f.ascent() * size;

  Color outline = outlineColor;
  outline.a *= tint.a;
  float outlineEdge = Font::EdgeValueOutside(outlineWidth / size);
  // Every outline goes in before any fill, so that a letter's outline does not cover its
  // neighbour's face.
  for (int pass = outlineWidth > 0.0f ? 0 : 1; pass < 2; ++pass) {
    const Color& c = pass == 0 ? outline : fill;
    if (c.a <= 0.0f) continue;
    float edge = pass == 0 ? outlineEdge : Font::EdgeValue();
    for (size_t i = 0; i < lineCount; ++i) {
      const TextLayout::Line& line = all[i];
      float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
      float baseline = top - static_cast<float>(i) * lh - inBox;
      for (size_t k = 0; k < line.text.size(); ++k) {
        const Font::Glyph& g = f.GetGlyph(line.text[k]);
        // A glyph without a page draws nothing but still moves x on.
        if (g.page) {
          Rect b(x + g.box.x * size, baseline + g.box.y * size, g.box.width * size, g.box.height * size);
          Vector2 pos[4] = {toScreen.Apply({b.xMin(), b.yMin()}), toScreen.Apply({b.xMax(), b.yMin()}), toScreen.Apply({b.xMax(), b.yMax()}),
                            toScreen.Apply({b.xMin(), b.yMax()})};
          Vector2 uv[4] = {{g.uv.xMin(), g.uv.yMin()}, {g.uv.xMax(), g.uv.yMin()}, {g.uv.xMax(), g.uv.yMax()}, {g.uv.xMin(), g.uv.yMax()}};
          mesh.AddQuad(g.page, pos, uv, c, edge);
        }
        x += g.advance * size;
        if (k + 1 < line.text.size()) x += f.Kerning(line.text[k], line.text[k + 1]) * size;
      }
    }
  }
}
