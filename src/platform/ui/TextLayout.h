#pragma once
// Breaks a UTF-8 text into lines for a font, size and width: at line breaks, and between words
// where a width is given (a word longer than the width is broken between letters).
#include <string>
#include <vector>

class Font;

class TextLayout {
 public:
  struct Line {
    std::u32string text;
    float width = 0.0f;  ///< advance of the whole line [Units: canvas units]
  };

  /// `wrapWidth` <= 0 breaks only at line breaks [Units: canvas units]. `fontSize` is the em
  /// size [Units: canvas units].
  TextLayout(Font& font, const std::string& utf8, float fontSize, float wrapWidth);

  const std::vector<Line>& lines() const { return lines_; }
  /// Widest line.
  float width() const;
  /// Advance of a run of glyphs, with kerning.
  static float Measure(Font& font, const std::u32string& text, float fontSize);
  static std::u32string Decode(const std::string& utf8);

 private:
  void AddParagraph(Font& font, const std::u32string& paragraph, float fontSize, float wrapWidth);
  std::vector<Line> lines_;
};
