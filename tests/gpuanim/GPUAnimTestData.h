#pragma once
// Small baked clips built in code, and the folder of the clips baked at build time.
#include <cstdlib>
#include <memory>
#include <string>

#include "gpuanim/GPUAnimationConfig.h"
#include "gpuanim/GPUAnimationTextureLayout.h"
#include "gpuanim/RawDataAsset.h"

namespace gpuanim_test {

/// A clip of `bones` bones whose frame f moves every bone up by f cm.
inline std::shared_ptr<GPUAnimationConfig> MakeConfig(int fps, float length, bool loop, int bones = 2) {
  auto c = std::make_shared<GPUAnimationConfig>();
  c->animationName = "Test";
  c->fps = fps;
  c->length = length;
  c->isLoop = loop;
  c->bones.resize(static_cast<size_t>(bones));
  c->frames.resize(static_cast<size_t>(c->FrameCount()));
  for (size_t f = 0; f < c->frames.size(); ++f) {
    Matrix4x4 m(1.0f);
    m[3][1] = 0.01f * static_cast<float>(f);
    c->frames[f].matrices.assign(static_cast<size_t>(bones), m);
  }
  const glm::ivec2 size = GPUAnimationTextureLayout::SizeFor(c->FrameCount() * c->PixelsPerFrame());
  c->textureWidth = size.x;
  c->textureHeight = size.y;
  return c;
}

inline std::shared_ptr<RawDataAsset> MakeRaw(const GPUAnimationConfig& c) {
  auto raw = std::make_shared<RawDataAsset>();
  raw->name = c.animationName;
  raw->bytes = GPUAnimationTextureLayout::Encode(c);
  return raw;
}

/// Where the build baked the game's clips.
inline std::string BakedDir() { return RUNAWAY_ANIM_DIR; }

}  // namespace gpuanim_test
