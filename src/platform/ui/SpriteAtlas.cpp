/*
 * Packs images into pages by shelves, rows of fixed height that fill from left to right. Add tries
 * the pages in turn through Place, opens a new one when none has room, copies the pixels with
 * their margin and raises the page's version. pages_ and states_ grow together in NewPage, so one
 * index serves both.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

SpriteAtlas::SpriteAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

SpriteAtlas& SpriteAtlas::Shared() {
  static SpriteAtlas atlas;
  return atlas;
}

Rect SpriteAtlas::Region::uv() const {
  if (!page) return {};
  float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
  return {x / w, y / h, width / w, height / h};
}

AtlasPage* SpriteAtlas::NewPage(int w, int h) {
  auto page = std::make_unique<AtlasPage>();
  page->width = w;
  page->height = h;
  page->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  pages_.push_back(std::move(page));
  states_.emplace_back();
  return pages_.back().get();
}

bool SpriteAtlas::Place(size_t page, int w, int h, int& x, int& y) {
  PageState& st = states_[page];
  const AtlasPage& p = *pages_[page];
  // Best-fitting shelf first, so short glyphs do not waste tall shelves.
  Shelf* best = nullptr;
  for (Shelf& s : st.shelves) {
    if (s.height >= h && s.x + w <= p.width && (!best || s.height < best->height)) best = &s;
  }
  // A shelf may be up to half as tall again plus 4: for h 20, up to 34. A taller one is used only
  // when the page has no height left for a new shelf.
  if (best && best->height <= h + h / 2 + 4) {
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
  }
  if (st.nextY + h <= p.height && w <= p.width) {
    st.shelves.push_back({st.nextY, h, w});
    x = 0;
    y = st.nextY;
    st.nextY += h;
    return true;
  }
  if (best) {
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
  }
  return false;
}

SpriteAtlas::Region SpriteAtlas::Add(int width, int height, const uint8_t* rgba) {
  int w = width + 2 * kMargin, h = height + 2 * kMargin;
  size_t pageIndex = pages_.size();
  int x = 0, y = 0;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (Place(i, w, h, x, y)) {
      pageIndex = i;
      break;
    }
  }
  if (pageIndex == pages_.size()) {
    NewPage(std::max(pageSize_, w), std::max(pageSize_, h));
    // The new page is empty and at least w by h, so this placement succeeds.
    Place(pageIndex, w, h, x, y);
  }
  AtlasPage& page = *pages_[pageIndex];
  for (int py = 0; py < h; ++py) {
    // Clamping repeats the edges: for height 10 the rows read are 0, 0, 0, 1 and so on to 9, 9, 9.
    int sy = std::clamp(py - kMargin, 0, height - 1);
    for (int px = 0; px < w; ++px) {
      int sx = std::clamp(px - kMargin, 0, width - 1);
      std::memcpy(&page.pixels[(static_cast<size_t>(y + py) * page.width + x + px) * 4],
                  &rgba[(static_cast<size_t>(sy) * width + sx) * 4], 4);
    }
  }
  ++page.version;
  return {&page, x + kMargin, y + kMargin, width, height};
}
