// Text measuring and wrapping with the real DejaVu fonts.
#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"

using TextMeasure = UiFixture;

namespace {
// An empty line stays in the result as an empty string, which the blank-line case below relies on.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& l : layout.lines()) out.emplace_back(l.text.begin(), l.text.end());  // ASCII only
  return out;
}
}  // namespace

TEST_F(TextMeasure, WidthGrowsWithTextAndSizeAndBoldIsWider) {
  // Asserted first, since the widths below mean nothing without the fonts.
  ASSERT_TRUE(Font::Regular()->loaded());
  ASSERT_TRUE(Font::Bold()->loaded());
  const float one = TextLayout::Measure(*Font::Regular(), U"LEVEL 12", 40);
  EXPECT_GT(one, 40.0f * 3);  // eight glyphs of roughly half an em and more
  EXPECT_LT(one, 40.0f * 8);
  // Width must scale linearly with font size, so rounding advances to whole pixels at each size
  // would break this.
  EXPECT_NEAR(TextLayout::Measure(*Font::Regular(), U"LEVEL 12", 80), 2 * one, 0.01f);
  EXPECT_GT(TextLayout::Measure(*Font::Bold(), U"LEVEL 12", 40), one);
  EXPECT_LT(TextLayout::Measure(*Font::Regular(), U"AV", 40), TextLayout::Measure(*Font::Regular(), U"A", 40) + TextLayout::Measure(*Font::Regular(), U"V", 40))
      << "kerning pulls A and V together";
}

TEST_F(TextMeasure, WrapsBetweenWordsAtLineBreaksAndInsideLongWords) {
  Font& f = *Font::Regular();
  // Limits are measured from the font itself, so the cases hold no hard-coded glyph widths. The
  // extra unit added to them keeps an exact fit from failing on rounding.
  const float word = TextLayout::Measure(f, U"TRY", 40);
  const float twoWords = TextLayout::Measure(f, U"TRY TRY", 40);
  struct Case {
    const char* text;
    float width;
    // The space at which a line wraps belongs to neither line: "TRY TRY TRY" becomes "TRY TRY" and
    // "TRY".
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"TRY TRY TRY", 0.0f, {"TRY TRY TRY"}},                 // no width: one line
      {"TRY TRY TRY", twoWords + 1, {"TRY TRY", "TRY"}},      // two words fit a line
      {"TRY TRY TRY", word + 1, {"TRY", "TRY", "TRY"}},
      {"TRY\nTRY TRY", 0.0f, {"TRY", "TRY TRY"}},             // a line break always breaks
      {"TRY\n\nTRY", 0.0f, {"TRY", "", "TRY"}},
      {"TRYTRY", word + 1, {"TRY", "TRY"}},                   // a word wider than the line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineTexts(TextLayout(f, c.text, 40, c.width)), c.lines) << c.text << " in " << c.width;
  }
}

TEST_F(TextMeasure, PreferredSizeOfTextComponent) {
  GameObject* go = GameObject::Create("Caption", canvasObject->transform());
  go->AddComponent<RectTransform>()->SetSizeDelta({300, 100});
  auto* text = go->AddComponent<Text>();
  text->text = "YOU GOT A NEW SKIN";
  text->fontSize = 50;
  const float oneLine = text->lineHeight();
  EXPECT_NEAR(oneLine, 50 * 1.164f, 1.0f);  // DejaVu's ascent plus descent
  // The preferred width is that of the unwrapped text, so it may exceed the 300 units the text
  // wraps in.
  EXPECT_GT(text->preferredWidth(), 300.0f);
  EXPECT_NEAR(text->preferredHeight(), 2 * oneLine, 0.01f) << "wrapped into 300 units";
  // Narrowing the rectangle after a measurement also proves that the height follows the current
  // width and not an earlier layout.
  go->GetComponent<RectTransform>()->SetSizeDelta({150, 100});
  EXPECT_NEAR(text->preferredHeight(), 5 * oneLine, 0.01f) << "one word a line";
  // With Overflow the width no longer limits a line, so all five words return to one even at 150
  // units.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f);
}

TEST_F(TextMeasure, AlignmentPlacesGlyphsInTheRectangle) {
  GameObject* go = GameObject::Create("Caption", canvasObject->transform());
  go->AddComponent<RectTransform>()->SetSizeDelta({800, 400});
  auto* text = go->AddComponent<Text>();
  text->text = "OK";
  text->fontSize = 60;
  struct Case {
    TextAnchor anchor;
    float cx, cy;  // expected centre of the glyphs' ink, canvas units from the rect's centre, within 40
  };
  // The rectangle reaches from -400 to 400 across and -200 to 200 up, with y growing upwards.
  // UpperLeft therefore expects the ink's centre 30 units in from the left edge and 40 below the
  // top.
  const Case cases[] = {{TextAnchor::UpperLeft, -370, 160}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 370, -160}};
  for (const Case& c : cases) {
    // One component serves all cases, so Populate has to pick up the changed alignment each time.
    text->alignment = c.anchor;
    UiMesh mesh;
    // The default transform keeps vertices in the rectangle's own units, in which the expected
    // centres are given.
    text->Populate(mesh, text->rectTransform()->rect(), Affine2D{});
    // Without vertices the bounds would keep their starting values, whose midpoint is 0, and the
    // MiddleCenter case would pass with nothing drawn.
    ASSERT_FALSE(mesh.vertices().empty());
    // The bounds start inside out, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const UiVertex& v : mesh.vertices()) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    EXPECT_NEAR((x0 + x1) / 2, c.cx, 40.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR((y0 + y1) / 2, c.cy, 40.0f) << static_cast<int>(c.anchor);
  }
}
