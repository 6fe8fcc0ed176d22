#pragma once
// Paints anti-aliased shapes from signed distance functions into a premultiplied RGBA picture:
// what the generated sprites are drawn with. Coordinates are units from the picture's centre,
// y up; `pixelsPerUnit` sets the scale (an icon of size s uses s / 2, so it spans -1..1).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

/// Distance to a shape's edge, negative inside [Units: painter units].
using Sdf = std::function<float(const Vector2&)>;

class IconPainter {
 public:
  /// [Limit: width, height > 0; pixelsPerUnit > 0]
  IconPainter(int width, int height, float pixelsPerUnit);

  /// Composites the shape over the picture; `softness` widens the edge for shadows and glows
  /// [Units: px, >= 1 gives a crisp anti-aliased edge].
  void Fill(const Sdf& shape, const Color& color, float softness = 1.0f);
  /// The same with a colour that varies over the picture (gradients).
  void Fill(const Sdf& shape, const std::function<Color(const Vector2&)>& color, float softness = 1.0f);
  /// A band of `width` units centred on the shape's edge.
  void Stroke(const Sdf& shape, float width, const Color& color);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Premultiplied RGBA bytes, bottom row first.
  std::vector<uint8_t> ToBytes() const;

 private:
  int width_, height_;
  float pixelsPerUnit_;
  std::vector<glm::vec4> pixels_;
};

/// Distance functions of basic shapes and their combinations.
namespace Shapes {
float Circle(const Vector2& p, const Vector2& centre, float radius);
/// A box of half size `half` with corners rounded by `radius`.
float Box(const Vector2& p, const Vector2& centre, const Vector2& half, float radius = 0.0f);
/// A line from a to b of half thickness `radius`, with round caps.
float Segment(const Vector2& p, const Vector2& a, const Vector2& b, float radius);
/// An arc of a circle between two angles (degrees, counter-clockwise from +x), half thickness
/// `radius`, round caps.
float Arc(const Vector2& p, const Vector2& centre, float circleRadius, float fromDeg, float toDeg, float radius);
/// A convex or concave polygon, points in order.
float Polygon(const Vector2& p, const std::vector<Vector2>& points);
/// A star of `points` tips between two radii, the first tip straight up.
float Star(const Vector2& p, const Vector2& centre, float outer, float inner, int points);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
/// The point p turned by `degrees` about `centre` the other way, to draw a turned shape.
Vector2 Turn(const Vector2& p, const Vector2& centre, float degrees);
}  // namespace Shapes
