// Packing pictures into atlas pages: no overlaps, pixels land where the region says, edges are
// repeated into the margin, and a full page opens the next one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace {
// Fills all four bytes of each pixel with `v`, so a test can recognise the picture by whichever
// channel it reads.
std::vector<uint8_t> Solid(int w, int h, uint8_t v) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, v);
  return px;
}
// Rows are stored top to bottom of the array without padding, four bytes per pixel. There is no
// bounds check, so x and y must lie inside the page.
const uint8_t* At(const AtlasPage& p, int x, int y) { return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4]; }
}  // namespace

TEST(SpriteAtlas, RegionsDoNotOverlapAndHoldTheirPixels) {
  SpriteAtlas atlas(128);
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{30, 20}, {10, 40}, {50, 50}, {8, 8}, {60, 10}, {20, 20}, {40, 30}, {12, 60}, {100, 20}};
  std::vector<SpriteAtlas::Region> regions;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    // Each picture gets its own value, 10 for the first up to 18 for the ninth, so a pixel written
    // by a neighbour shows up as a wrong number.
    std::vector<uint8_t> px = Solid(sizes[i].w, sizes[i].h, static_cast<uint8_t>(10 + i));
    regions.push_back(atlas.Add(sizes[i].w, sizes[i].h, px.data()));
  }
  // Checking waits until every picture is in, so a later Add that overwrites an earlier region is
  // caught too.
  for (size_t i = 0; i < regions.size(); ++i) {
    const auto& r = regions[i];
    ASSERT_NE(r.page, nullptr);
    EXPECT_EQ(r.width, sizes[i].w);
    // Every pixel of the region, and the margin around it, holds this picture's value.
    for (int y = r.y - 2; y < r.y + r.height + 2; ++y) {
      for (int x = r.x - 2; x < r.x + r.width + 2; ++x) {
        ASSERT_EQ(At(*r.page, x, y)[0], 10 + i) << "picture " << i << " at " << x << "," << y;
      }
    }
    Rect uv = r.uv();
    EXPECT_FLOAT_EQ(uv.x * r.page->width, static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(uv.height * r.page->height, static_cast<float>(r.height));
  }
  EXPECT_GT(atlas.pages().size(), 1u) << "nine pictures of this size do not fit one 128 x 128 page";
}

TEST(SpriteAtlas, PictureLargerThanAPageGetsItsOwn) {
  SpriteAtlas atlas(64);
  std::vector<uint8_t> big = Solid(100, 70, 200);
  SpriteAtlas::Region r = atlas.Add(100, 70, big.data());
  ASSERT_NE(r.page, nullptr);
  // The 4 is the margin of two pixels on both sides.
  EXPECT_GE(r.page->width, 100 + 4);
  EXPECT_GE(r.page->height, 70 + 4);
  // The picture's last pixel, at offset 99, 69, read through its fourth byte.
  EXPECT_EQ(At(*r.page, r.x + 99, r.y + 69)[3], 200);
}

TEST(SpriteAtlas, EveryAddRaisesItsPageVersion) {
  SpriteAtlas atlas(64);
  std::vector<uint8_t> small = Solid(4, 4, 1);
  SpriteAtlas::Region a = atlas.Add(4, 4, small.data());
  // Copied before the second Add, because `a.page` points to the live page and would show the
  // raised number afterwards.
  const uint64_t version = a.page->version;
  SpriteAtlas::Region b = atlas.Add(4, 4, small.data());
  // Versions can only be compared within one page.
  ASSERT_EQ(a.page, b.page);
  EXPECT_GT(b.page->version, version) << "the renderer re-uploads on this";
}
