#pragma once
// A TrueType font whose glyphs are turned into distance fields on first use and packed into the
// shared UI atlas, so text of any size stays sharp and batches with the sprites. Metrics are in
// em units: multiply by a font size to get canvas units.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Rect.h"

struct AtlasPage;

class Font {
 public:
  /// DejaVu Sans and DejaVu Sans Bold from the font directory; loaded once.
  static Font* Regular();
  static Font* Bold();
  /// Where Regular and Bold are read from; default the assets' `fonts` folder, where the build
  /// copies the system's DejaVu fonts. Set it before the first text is made.
  static void SetDirectory(std::string directory);

  /// Reads a .ttf file; a font that cannot be read logs an error and draws nothing.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool loaded() const { return info_ != nullptr; }

  struct Glyph {
    const AtlasPage* page = nullptr;  ///< nullptr for blank glyphs (space)
    Rect uv;
    /// The quad to draw, from the pen on the baseline [Units: em, y up].
    Rect box;
    /// [Units: em]
    float advance = 0.0f;
  };
  const Glyph& GetGlyph(char32_t codepoint);
  /// Extra advance between two glyphs [Units: em].
  float Kerning(char32_t left, char32_t right) const;
  /// Above the baseline, below it (negative) and the gap between lines [Units: em].
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  /// The distance-field value at the glyph outline, and the value `width` em outside it (for
  /// outlines) [0..1].
  static float EdgeValue();
  static float EdgeValueOutside(float widthEm);

 private:
  static constexpr float kBaseSize = 48.0f;  // em size of the distance fields [px]
  static constexpr int kPadding = 7;         // field reach beyond the outline [px]

  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<unsigned char> data_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  mutable std::unordered_map<uint64_t, float> kerning_;  // the font's tables are slow to search
  float scale_ = 0.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};
