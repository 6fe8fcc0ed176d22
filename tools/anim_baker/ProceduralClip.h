#pragma once
// A clip defined by a function of time, sampled by the baker at a fixed rate.
#include <functional>
#include <string>

#include "BonePose.h"

struct ProceduralClip {
  std::string name;
  /// Baked frames; the clip lasts frames / fps [Limit: > 0].
  int frames = 30;
  int fps = 30;
  bool loop = true;
  /// The root bone's travel moves the object instead of the mesh.
  bool rootMotion = false;
  bool individualDifference = true;
  /// Fills the pose at `t` seconds into the clip.
  std::function<void(float t, BonePose& pose)> sample;
};
