/*
 * Decodes UTF-8 to code points, splits them into paragraphs at line breaks and fills lines
 * greedily, word by word, measuring each candidate with the font's advances and kerning. Finished
 * lines are appended to lines_ in reading order. The constructor does all the work; afterwards the
 * object is only read.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

std::u32string TextLayout::Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(U'?');  // a stray or cut byte
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for the bytes C3 A9, C3 & 1F is 3, and 3 * 64 + 41
    // gives 233, the code point of é.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'?');
    // A bad sequence costs one byte, so a valid character right after it is still decoded.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

float TextLayout::Measure(Font& font, const std::u32string& text, float fontSize) {
  float w = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    w += font.GetGlyph(text[i]).advance;
    if (i + 1 < text.size()) w += font.Kerning(text[i], text[i + 1]);
  }
  return w * fontSize;
}

TextLayout::TextLayout(Font& font, const std::string& utf8, float fontSize, float wrapWidth) {
  std::u32string all = Decode(utf8);
  size_t start = 0;
  while (true) {
    size_t nl = all.find(U'\n', start);
    AddParagraph(font, all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start), fontSize, wrapWidth);
    if (nl == std::u32string::npos) break;
    // A break at the very end leaves an empty paragraph, which becomes an empty last line.
    start = nl + 1;
  }
}

void TextLayout::AddParagraph(Font& font, const std::u32string& para, float fontSize, float wrapWidth) {
  if (wrapWidth <= 0.0f || Measure(font, para, fontSize) <= wrapWidth) {
    lines_.push_back({para, Measure(font, para, fontSize)});
    return;
  }
  std::u32string line;
  // Trailing spaces are cut before measuring, so they do not shift centred or right-aligned text.
  auto flush = [&] {
    while (!line.empty() && line.back() == U' ') line.pop_back();
    lines_.push_back({line, Measure(font, line, fontSize)});
    line.clear();
  };
  size_t i = 0;
  while (i < para.size()) {
    size_t end = para.find(U' ', i);
    if (end == std::u32string::npos) end = para.size();
    std::u32string word = para.substr(i, end - i);
    std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (Measure(font, candidate, fontSize) <= wrapWidth) {
      line = candidate;
    } else {
      if (!line.empty()) flush();
      // A word wider than the line is cut between letters.
      while (Measure(font, word, fontSize) > wrapWidth && word.size() > 1) {
        // At least one letter is taken, so the loop ends even if none fits. Ten letters of width 1
        // at wrap width 4 become 4, 4 and 2, and the last part stays open for the next word.
        size_t fit = 1;
        while (fit < word.size() && Measure(font, word.substr(0, fit + 1), fontSize) <= wrapWidth) ++fit;
        line = word.substr(0, fit);
        flush();
        word = word.substr(fit);
      }
      line = word;
    }
    i = end + 1;
  }
  if (!line.empty() || lines_.empty()) flush();
}

float TextLayout::width() const {
  float w = 0.0f;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return w;
}
