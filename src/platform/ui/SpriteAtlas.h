#pragma once
// Pages of RGBA8 pixels into which sprites and font glyphs are packed, so that most of the UI
// draws from one texture. Pixels are premultiplied by alpha; row 0 is the bottom row.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Rect.h"

struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4
  /// Rises whenever pixels change; the renderer re-uploads on a change.
  uint64_t version = 0;
};

class SpriteAtlas {
 public:
  /// [Limit: pageSize > 0]
  explicit SpriteAtlas(int pageSize = 2048);

  /// The atlas shared by the engine's sprites and fonts.
  static SpriteAtlas& Shared();

  struct Region {
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  ///< [Units: px]
    /// The region in texture coordinates.
    Rect uv() const;
  };
  /// Packs a width x height image (premultiplied RGBA, bottom row first). Its edge pixels are
  /// repeated into a margin so that filtering never reads a neighbour. A region larger than a
  /// page gets a page of its own.
  Region Add(int width, int height, const uint8_t* rgba);

  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }

 private:
  static constexpr int kMargin = 2;
  struct Shelf {
    int y, height, x;
  };
  struct PageState {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  bool Place(size_t page, int w, int h, int& x, int& y);
  AtlasPage* NewPage(int w, int h);

  int pageSize_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<PageState> states_;
};
