/*
 * A small value type for layout, drawing and hit tests that stores a corner and a size and derives
 * the far edges and the centre on request.
 */
#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include "platform/core/Math.h"

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // Takes two corners and stores the difference: (1, 2) and (4, 6) give a size of 3 by 4. Swapped
  // corners give a negative size, and such a rectangle contains no point.
  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Compares the floats exactly, so rectangles that differ only by rounding are unequal.
  bool operator==(const Rect&) const = default;
};
