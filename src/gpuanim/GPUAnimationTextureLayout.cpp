/*
 * Converts a clip's frame matrices to half-float pixels and back, and picks the texture size that
 * holds them. Encode and Decode both place rows with PixelIndex, so they agree only when given the
 * same bone count.
 */
#include "gpuanim/GPUAnimationTextureLayout.h"

#include <cstring>
#include <glm/gtc/packing.hpp>

#include "gpuanim/GPUAnimationConfig.h"

glm::ivec2 GPUAnimationTextureLayout::SizeFor(int pixels) {
  const int needed = std::max(pixels, 1);
  // The first width whose rounded-up height fits wins. For 600 pixels, width 16 needs 38 rows and
  // fails, while width 32 needs 19, giving (32, 19).
  for (int width = 1; width <= kMaxSide; width *= 2) {
    const int height = (needed + width - 1) / width;
    if (height <= width) return {width, height};
  }
  return {0, 0};
}

std::vector<uint8_t> GPUAnimationTextureLayout::Encode(const GPUAnimationConfig& config) {
  const size_t pixels = static_cast<size_t>(config.textureWidth) * static_cast<size_t>(config.textureHeight);
  std::vector<uint8_t> bytes(pixels * kBytesPerPixel, 0);
  const int boneCount = static_cast<int>(config.bones.size());
  for (size_t f = 0; f < config.frames.size(); ++f) {
    const auto& matrices = config.frames[f].matrices;
    for (int b = 0; b < boneCount && b < static_cast<int>(matrices.size()); ++b) {
      const Matrix4x4& m = matrices[static_cast<size_t>(b)];
      for (int r = 0; r < kPixelsPerBone; ++r) {
        // The stride is the config's bone count even if a frame has fewer matrices. With 20 bones,
        // frame 2, bone 5, row 1 is pixel 136, at byte 1088.
        const size_t p = static_cast<size_t>(PixelIndex(static_cast<int>(f), b, r, boneCount));
        // Indices only rise in this loop order, so nothing later would fit either.
        if (p >= pixels) return bytes;
        // Column-major storage: m[c][r] is row r of column c.
        const uint16_t halves[4] = {glm::packHalf1x16(m[0][r]), glm::packHalf1x16(m[1][r]), glm::packHalf1x16(m[2][r]),
                                    glm::packHalf1x16(m[3][r])};
        std::memcpy(&bytes[p * kBytesPerPixel], halves, sizeof(halves));
      }
    }
  }
  return bytes;
}

Matrix4x4 GPUAnimationTextureLayout::Decode(const std::vector<uint8_t>& bytes, int frame, int bone, int boneCount) {
  // Starting from identity supplies the fourth row (0, 0, 0, 1), which is not stored. A row past
  // the end of the bytes becomes zeros.
  Matrix4x4 m(1.0f);
  for (int r = 0; r < kPixelsPerBone; ++r) {
    const size_t p = static_cast<size_t>(PixelIndex(frame, bone, r, boneCount));
    uint16_t halves[4] = {0, 0, 0, 0};
    if ((p + 1) * kBytesPerPixel <= bytes.size()) std::memcpy(halves, &bytes[p * kBytesPerPixel], sizeof(halves));
    for (int c = 0; c < 4; ++c) m[c][r] = glm::unpackHalf1x16(halves[c]);
  }
  return m;
}
