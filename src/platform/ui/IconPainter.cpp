/*
 * Rasterises distance functions into a float picture and converts it to bytes at the end. Fill
 * samples the shape once per pixel, turns distance into coverage and blends the colour over what
 * is already there, so the order of calls decides what lies on top. Stroke reshapes the distance
 * and goes through Fill. The Shapes functions supply the distances and can be nested in the
 * lambdas passed in.
 */
#include "platform/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

IconPainter::IconPainter(int width, int height, float pixelsPerUnit)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

void IconPainter::Fill(const Sdf& shape, const Color& color, float softness) {
  Fill(shape, [&color](const Vector2&) { return color; }, softness);
}

void IconPainter::Fill(const Sdf& shape, const std::function<Color(const Vector2&)>& color, float softness) {
  float soft = std::max(softness, 1.0f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Samples pixel centres: in a 64 px picture at 32 pixels per unit, column 0 lies at (0.5 -
      // 32) / 32 = -0.984.
      Vector2 p((x + 0.5f - width_ * 0.5f) / pixelsPerUnit_, (y + 0.5f - height_ * 0.5f) / pixelsPerUnit_);
      float d = shape(p) * pixelsPerUnit_;
      // The distance is in pixels here, so the edge itself gets coverage 0.5. With softness 8 the
      // ramp reaches 4 px to either side, and a distance of 2 gives 0.25, which the smoothstep
      // below lowers to about 0.16.
      float coverage = soft <= 1.0f ? Mathf::Clamp01(0.5f - d) : Mathf::Clamp01(0.5f - d / soft);
      if (soft > 1.0f) coverage = coverage * coverage * (3.0f - 2.0f * coverage);
      if (coverage <= 0.0f) continue;
      Color c = color(p);
      float a = c.a * coverage;
      glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
      // Source-over with premultiplied colour, which is why the channels are scaled by a before
      // they are added.
      dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
    }
  }
}

void IconPainter::Stroke(const Sdf& shape, float width, const Color& color) {
  float half = width * 0.5f;
  // Taking the absolute distance folds inside onto outside, so a width of 0.2 covers distances
  // from -0.1 to 0.1.
  Fill([&](const Vector2& p) { return std::fabs(shape(p)) - half; }, color);
}

std::vector<uint8_t> IconPainter::ToBytes() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    // Adding 0.5 rounds to the nearest byte instead of truncating.
    for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(Mathf::Clamp01(pixels_[i][k]) * 255.0f + 0.5f);
  }
  return out;
}

namespace Shapes {

float Circle(const Vector2& p, const Vector2& centre, float radius) {
  return glm::length(glm::vec2(p) - glm::vec2(centre)) - radius;
}

float Box(const Vector2& p, const Vector2& centre, const Vector2& half, float radius) {
  // The box is shrunk by the radius and the final subtraction grows it back, which rounds the
  // corners without changing the outer size.
  glm::vec2 q = glm::abs(glm::vec2(p) - glm::vec2(centre)) - glm::vec2(half) + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(const Vector2& p, const Vector2& a, const Vector2& b, float radius) {
  glm::vec2 pa = glm::vec2(p) - glm::vec2(a), ba = glm::vec2(b) - glm::vec2(a);
  // h is the nearest point's share of the way from a to b. The tiny floor avoids dividing by zero
  // when both ends coincide, which leaves a disc.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Arc(const Vector2& p, const Vector2& centre, float circleRadius, float fromDeg, float toDeg, float radius) {
  glm::vec2 d = glm::vec2(p) - glm::vec2(centre);
  float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
  // Bring the angle into the arc's turn, counting from its start.
  float span = toDeg - fromDeg;
  // Wrapping handles arcs that cross 0 degrees: from 300 to 420, an angle of 30 becomes 90, inside
  // the span of 120. fromDeg must not exceed toDeg, or only the two end caps remain.
  float off = Mathf::Repeat(angle - fromDeg, 360.0f);
  if (off <= span) return std::fabs(glm::length(d) - circleRadius) - radius;
  auto endPoint = [&](float deg) {
    float a = deg * Mathf::Deg2Rad;
    return glm::vec2(centre) + circleRadius * glm::vec2(std::cos(a), std::sin(a));
  };
  float e = std::min(glm::length(glm::vec2(p) - endPoint(fromDeg)), glm::length(glm::vec2(p) - endPoint(toDeg)));
  return e - radius;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. Expects at
// least one point.
float Polygon(const Vector2& p, const std::vector<Vector2>& v) {
  glm::vec2 q(p);
  float d = glm::dot(q - glm::vec2(v[0]), q - glm::vec2(v[0]));
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 vi(v[i]), vj(v[j]);
    glm::vec2 e = vj - vi, w = q - vi;
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge that a horizontal ray from q crosses, so an odd count means
    // inside. The mix of >= and < counts a corner shared by two edges once.
    bool c1 = q.y >= vi.y, c2 = q.y < vj.y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Star(const Vector2& p, const Vector2& centre, float outer, float inner, int points) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Five tips give ten corners 36 degrees apart, alternating between the outer and inner radius.
    float a = (90.0f + 180.0f * i / points) * Mathf::Deg2Rad;
    float r = (i % 2 == 0) ? outer : inner;
    v.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
  }
  return Polygon(p, v);
}

Vector2 Turn(const Vector2& p, const Vector2& centre, float degrees) {
  // The sample point turns backwards so that the shape appears turned forwards: at 90 degrees, (0,
  // 1) samples the shape at (1, 0).
  float a = -degrees * Mathf::Deg2Rad;
  glm::vec2 d = glm::vec2(p) - glm::vec2(centre);
  return Vector2(centre.x + d.x * std::cos(a) - d.y * std::sin(a), centre.y + d.x * std::sin(a) + d.y * std::cos(a));
}

}  // namespace Shapes
