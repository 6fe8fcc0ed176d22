/*
 * Reads a TrueType file with stb_truetype and renders each glyph into a distance field in the
 * shared atlas the first time it is asked for. The macro makes this source file hold the library's
 * implementation, which a program may contain only once. The constructor fills data_ and info_,
 * and glyph and kerning lookups then cache their results per font. Lengths leave here in em,
 * whatever size the fields are rendered at.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"

struct Font::Info {
  stbtt_fontinfo font;
};

namespace {
std::string& Directory() {
  static std::string dir = AssetPaths::Resolve("fonts");
  return dir;
}
constexpr unsigned char kOnEdge = 128;
}  // namespace

Font* Font::Regular() {
  static Font font(Directory() + "/DejaVuSans.ttf");
  return &font;
}

Font* Font::Bold() {
  static Font font(Directory() + "/DejaVuSans-Bold.ttf");
  return &font;
}

// Regular and Bold build their paths on their first call, so a later change does not reach a font
// already made.
void Font::SetDirectory(std::string directory) { Directory() = std::move(directory); }

Font::Font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The bytes stay in data_ for the font's lifetime because stbtt_fontinfo points into them
  // instead of copying.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  if (data_.empty() || !stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    Log::Error("Font: cannot read '" + path + "'");
    return;
  }
  info_ = std::move(info);
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBaseSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &asc, &desc, &gap);
  // Dividing the pixel scale by kBaseSize leaves em per font unit: at 2048 units per em, an ascent
  // of 1024 becomes 0.5.
  float perEm = scale_ / kBaseSize;
  ascent_ = asc * perEm;
  descent_ = desc * perEm;
  lineGap_ = gap * perEm;
}

Font::~Font() = default;

float Font::EdgeValue() { return kOnEdge / 255.0f; }

float Font::EdgeValueOutside(float widthEm) {
  // The field drops 128 / 7 levels per pixel, so 0.05 em is 2.4 px and gives about 0.33. The cap
  // of 6.5 px keeps the result near 0.036, above the zero where the field ends.
  float px = std::min(widthEm * kBaseSize, static_cast<float>(kPadding) - 0.5f);
  return std::max(EdgeValue() - px * (kOnEdge / static_cast<float>(kPadding)) / 255.0f, 0.01f);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (info_) {
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &lsb);
    g.advance = advance * scale_ / kBaseSize;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, scale_, index, kPadding, kOnEdge, kOnEdge / static_cast<float>(kPadding), &w, &h,
                                           &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
      // The field goes into alpha, bottom row first like every atlas picture.
      std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // stb_truetype stores the top row first, so rows are read in reverse.
          unsigned char v = sdf[(h - 1 - y) * w + x];
          uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
          px[0] = px[1] = px[2] = px[3] = v;
        }
      }
      SpriteAtlas::Region region = SpriteAtlas::Shared().Add(w, h, rgba.data());
      g.page = region.page;
      g.uv = region.uv();
      // yoff runs downward from the baseline to the bitmap's top: yoff -40 with h 50 puts the
      // bottom at -10 / 48 em.
      g.box = Rect(xoff / kBaseSize, -(yoff + h) / kBaseSize, w / kBaseSize, h / kBaseSize);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
  }
  // Blank glyphs are cached too, and references to map elements survive later insertions.
  return glyphs_.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (!info_) return 0.0f;
  // The left glyph fills the high half, so a pair and its reverse have separate entries.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  float k = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) * scale_ / kBaseSize;
  kerning_.emplace(key, k);
  return k;
}
