// What the UI puts on the screen, read back from a real GL context (Mesa through SDL's offscreen
// driver).
#include <stb_image_write.h>

#include <cstdio>

#include "GlFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiRenderer.h"

using Draw = GlUiFixture;

namespace {
// Green and blue must both be low, so a pixel where red blends into white is not counted as red.
bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }
bool IsLit(const uint8_t* p) { return p[0] > 40 || p[1] > 40 || p[2] > 40; }
}  // namespace

TEST_F(Draw, FilledImageCoversItsFillAmountOfTheWidth) {
  // 1000 x 200 canvas units are 500 x 100 pixels on this half-size screen.
  auto* bar = AddWidget("Bar", {0, 0}, {1000, 200})->AddComponent<Image>();
  bar->color = Color::red();
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.4f;
  std::vector<uint8_t> frame = DrawFrame();
  // The bar is centred on the canvas, so the middle row of the screen crosses it.
  const int row = kHeight / 2;
  int red = 0, firstRed = -1;
  for (int x = 0; x < kWidth; ++x) {
    if (IsRed(Pixel(frame, x, row))) {
      ++red;
      if (firstRed < 0) firstRed = x;
    }
  }
  // The empty 60 % shows the black background, so only the filled part is counted: 0.4 * 500 =
  // 200.
  EXPECT_NEAR(red, 200, 1) << "40 % of 500 pixels";
  // A 500-pixel bar centred in 540 pixels leaves 20 on each side.
  EXPECT_NEAR(firstRed, 20, 1) << "filled from the left edge at x = 20";
  // Rows count upwards from the bottom. The bar reaches 50 pixels above its middle, so 60 is just
  // clear of it.
  EXPECT_FALSE(IsLit(Pixel(frame, kWidth / 2, row + 60))) << "nothing above the bar";
}

TEST_F(Draw, TextInkStaysInsideItsRectangleWithOutline) {
  GameObject* go = AddWidget("Caption", {0, 0}, {800, 200});
  auto* text = go->AddComponent<Text>();
  text->text = "LEVEL 12";
  text->fontSize = 120;
  text->font = Font::Bold();
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::white();
  text->outlineWidth = 8.0f;
  text->outlineColor = Color::red();
  std::vector<uint8_t> frame = DrawFrame();
  Rect px = go->GetComponent<RectTransform>()->screenRect();
  int white = 0, red = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = Pixel(frame, x, y);
      if (!IsLit(p)) continue;
      // The pixel's centre is tested, hence the half. `screenRect` and the frame both count from
      // the bottom left, so no flip is needed.
      if (!px.Contains({x + 0.5f, y + 0.5f})) ++outside;
      if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
      if (IsRed(p)) ++red;
    }
  }
  EXPECT_GT(white, 1500) << "glyph bodies";
  EXPECT_GT(red, 500) << "the outline around them";
  EXPECT_EQ(outside, 0);
}

TEST_F(Draw, GlyphsMadeAfterTheFirstDrawAppear) {
  auto* text = AddWidget("Counter", {0, 0}, {800, 300})->AddComponent<Text>();
  text->fontSize = 200;
  text->alignment = TextAnchor::MiddleCenter;
  text->text = "1";
  // This frame is drawn for its side effect: the atlas texture has to exist before the new glyphs
  // are added, or the second draw would not test an update.
  DrawFrame();
  text->text = "\xC3\x87\xC3\x9F";  // letters no text has used yet: new glyphs go into the atlas
  std::vector<uint8_t> frame = DrawFrame();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) lit += IsLit(Pixel(frame, x, y)) ? 1 : 0;
  }
  EXPECT_GT(lit, 2000) << "the atlas texture was brought up to date";
}

TEST_F(Draw, HudOfImagesAndTextsIsOneDrawCall) {
  const char* names[] = {"panel", "coin", "key", "gear", "lock", "star"};
  for (int i = 0; i < 6; ++i) {
    GameObject* go = AddWidget(names[i], {-400.0f + 160 * i, 600}, {120, 120});
    auto* image = go->AddComponent<Image>();
    image->sprite = Sprites::Get(names[i]);
    // Each label is a child of its icon, so the drawing order alternates image, text, image, text.
    // All twelve graphics fit in one call only if sprites and glyphs share a texture.
    auto* label = AddWidget("Label", {0, -90}, {160, 50}, go->transform())->AddComponent<Text>();
    label->text = std::to_string(i * 150);
    label->alignment = TextAnchor::MiddleCenter;
  }
  DrawFrame();
  EXPECT_EQ(UiRenderer::Get().drawCalls(), 1);
}

// Draws every generated sprite on a bright HUD background, checks each one shows, and leaves a
// PNG of the sheet in the test's temporary folder for a look by eye.
TEST_F(Draw, SpriteSheetShowsEverySprite) {
  // With the reference equal to the window size, one canvas unit is one pixel, so the cell sizes
  // below can be worked out in pixels.
  canvas->referenceResolution = Vector2(kWidth, kHeight);
  engine.RunFrame(kFrame);
  auto* bg = AddWidget("Background", {0, 0}, {kWidth, kHeight})->AddComponent<Image>();
  bg->color = Color::FromBytes(90, 170, 255);
  std::vector<std::string> names = Sprites::Names();
  const int cols = 5;
  // 540 / 5 gives square cells of 108 pixels. Nine rows of sprites fit in the height of 960, so
  // the sheet has room for 45; the pixel loop below needs every sprite's rectangle to lie inside
  // the frame.
  const float cell = kWidth / static_cast<float>(cols);
  struct Cell {
    std::string name;
    Rect px;
  };
  std::vector<Cell> cells;
  for (size_t i = 0; i < names.size(); ++i) {
    // Cells fill from the top left, and the half steps to a cell's centre. Sprite 6 is in column
    // 1, row 1: x = -270 + 108 * 1.5 = -108 and y = 480 - 108 * 1.5 = 318.
    float cx = -kWidth / 2.0f + cell * (static_cast<float>(i % cols) + 0.5f);
    float cy = kHeight / 2.0f - cell * (static_cast<float>(i / cols) + 0.5f);
    GameObject* go = AddWidget(names[i], {cx, cy + 8}, {cell * 0.62f, cell * 0.62f});
    auto* image = go->AddComponent<Image>();
    image->sprite = Sprites::Get(names[i]);
    image->preserveAspect = true;
    // Sprites with a border are made to be stretched, so they get a wider box, which shows the
    // slicing, and an orange that stands out from the blue.
    if (image->sprite->border.x > 0) {
      image->type = Image::Type::Sliced;
      go->GetComponent<RectTransform>()->SetSizeDelta({cell * 0.8f, cell * 0.5f});
      image->color = Color::FromBytes(255, 140, 40);
    }
    auto* label = AddWidget("Label", {cx, cy - cell * 0.42f}, {cell, 22})->AddComponent<Text>();
    label->text = names[i];
    label->fontSize = 15;
    label->alignment = TextAnchor::MiddleCenter;
    label->outlineWidth = 1.5f;
    // The rectangle is taken after any resize above, so the scan covers the box as it is drawn.
    cells.push_back({names[i], go->GetComponent<RectTransform>()->screenRect()});
  }
  std::vector<uint8_t> frame = DrawFrame();
  for (const Cell& c : cells) {
    int changed = 0;
    for (int y = static_cast<int>(c.px.yMin()); y < static_cast<int>(c.px.yMax()); ++y) {
      for (int x = static_cast<int>(c.px.xMin()); x < static_cast<int>(c.px.xMax()); ++x) {
        const uint8_t* p = Pixel(frame, x, y);
        // The three channel differences are added up, so small shifts do not count. A white pixel
        // gives 165 + 85 + 0 = 250 and does.
        if (std::abs(p[0] - 90) + std::abs(p[1] - 170) + std::abs(p[2] - 255) > 60) ++changed;
      }
    }
    // At least a twentieth of the box must differ: for a box of about 67 x 67 pixels, more than
    // 224.
    EXPECT_GT(changed, static_cast<int>(c.px.width * c.px.height * 0.05f)) << c.name << " barely shows";
  }
  std::string path = ::testing::TempDir() + "ui_sprite_sheet.png";
  // The frame starts with its bottom row and a PNG with its top one. The setting is global to stb
  // and stays on for later writes.
  stbi_flip_vertically_on_write(1);
  ASSERT_TRUE(stbi_write_png(path.c_str(), kWidth, kHeight, 4, frame.data(), kWidth * 4));
  std::printf("sprite sheet: %s\n", path.c_str());
}
