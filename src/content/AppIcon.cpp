#include "content/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
struct P {
  float x, y;
};

// Signed distances in icon units (0..1 across, y down); negative inside.
float RoundedSquare(P p, float radius) {
  float qx = std::abs(p.x - 0.5f) - (0.5f - radius), qy = std::abs(p.y - 0.5f) - (0.5f - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(P p, P a, P b, float halfWidth) {
  float bx = b.x - a.x, by = b.y - a.y;
  float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - halfWidth;
}

// The runner: head, then limbs as strokes from joint to joint.
float Runner(P p) {
  constexpr float kLimb = 0.045f;
  constexpr std::array<std::array<P, 2>, 9> kStrokes{{
      {P{0.56f, 0.37f}, P{0.47f, 0.58f}},  // torso
      {P{0.55f, 0.41f}, P{0.69f, 0.50f}},  // front upper arm
      {P{0.69f, 0.50f}, P{0.77f, 0.42f}},  // front forearm
      {P{0.55f, 0.41f}, P{0.42f, 0.40f}},  // back upper arm
      {P{0.42f, 0.40f}, P{0.35f, 0.49f}},  // back forearm
      {P{0.47f, 0.58f}, P{0.62f, 0.69f}},  // front thigh
      {P{0.62f, 0.69f}, P{0.61f, 0.84f}},  // front shin
      {P{0.47f, 0.58f}, P{0.38f, 0.72f}},  // back thigh
      {P{0.38f, 0.72f}, P{0.24f, 0.74f}},  // back shin
  }};
  float d = std::hypot(p.x - 0.61f, p.y - 0.25f) - 0.085f;
  for (const auto& s : kStrokes) d = std::min(d, Segment(p, s[0], s[1], kLimb));
  return d;
}

// Antialiased coverage of a shape from its distance, one pixel wide [0..1].
float Cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }
}  // namespace

std::vector<uint8_t> AppIcon::Paint(int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      // A warm gradient from the top down, the runner over it in white.
      float r = 255.0f, g = 150.0f - 70.0f * p.y, b = 40.0f;
      float white = Cover(Runner(p), pixel);
      uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      out[0] = static_cast<uint8_t>(std::lround(r + (255.0f - r) * white));
      out[1] = static_cast<uint8_t>(std::lround(g + (255.0f - g) * white));
      out[2] = static_cast<uint8_t>(std::lround(b + (255.0f - b) * white));
      out[3] = static_cast<uint8_t>(std::lround(255.0f * Cover(RoundedSquare(p, 0.18f), pixel)));
    }
  }
  return rgba;
}
