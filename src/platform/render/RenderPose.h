#pragma once
// Where a drawn thing stood at the end of the last two simulation steps, so that a frame drawn
// between two steps shows it in between: motion stays smooth at any display rate while the
// simulation keeps its fixed step.
#include <cstdint>

#include "platform/core/Math.h"

class RenderPose {
 public:
  /// The share of a step drawn past the last one [Range: 0..1]; set by the render system for the
  /// frame it draws. 1 draws the last step as it is.
  static float alpha;

  /// Takes the pose at the end of step `step`. A pose missing at the step before (the thing was
  /// hidden, or is new) or one that jumped too far to be motion starts afresh.
  void Capture(const Matrix4x4& world, uint64_t step);
  /// The pose to draw at `alpha` past the last step; `fallback` when none was captured at
  /// `step` (the thing appeared after the last step).
  Matrix4x4 At(float alpha, uint64_t step, const Matrix4x4& fallback) const;

  /// Farther than this in one step is a teleport (a pooled tile moved ahead, a respawn), not
  /// motion to smooth [Units: m].
  static constexpr float kTeleportDistance = 2.0f;

 private:
  Matrix4x4 previous_{1.0f};
  Matrix4x4 current_{1.0f};
  uint64_t step_ = 0;  ///< the step current_ was captured at; 0: never
  bool moving_ = false;
};
