#pragma once
// A sprite drawn over its rect transform: whole, nine-sliced, or partly filled (progress bars,
// radial timers).
#include "platform/ui/Graphic.h"

struct Sprite;

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  /// nullptr draws a plain rectangle of the colour.
  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts: an OriginHorizontal, OriginVertical or Origin360 value.
  int fillOrigin = 0;
  /// Share of the image shown when filled [0..1]. A horizontal or vertical fill of a sprite
  /// with a border draws the shown part sliced, so a rounded bar keeps its round ends.
  float fillAmount = 1.0f;
  /// Radial fills turn clockwise, else counter-clockwise.
  bool fillClockwise = true;
  /// Simple and filled images keep the sprite's aspect inside the rectangle.
  bool preserveAspect = false;
  /// Sliced images draw their middle part.
  bool fillCenter = true;

  /// Sizes the rect transform to the sprite's pixels.
  void SetNativeSize();

  void Populate(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen) override;

 private:
  Rect FittedRect(const Rect& rect) const;
  void PopulateSliced(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen, const Sprite& s, const Color& c);
  void PopulateLinearFill(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen, const Sprite& s, const Color& c);
  void PopulateRadialFill(UiMesh& mesh, const Rect& rect, const Affine2D& toScreen, const Sprite& s, const Color& c);
};
