#pragma once
// Where the bone matrices sit in a clip's texture (the skinning shader reads them the same
// way). Pixels are RGBA half floats; pixel p is at (p mod width, p / width), rows from the
// bottom. Frame f, bone b, matrix row r (of the 3×4 affine part) is pixel
// (f × bones + b) × 3 + r, so frames follow one another.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class GPUAnimationConfig;

class GPUAnimationTextureLayout {
 public:
  static constexpr int kPixelsPerBone = 3;
  static constexpr int kBytesPerPixel = 8;
  /// Largest side, the smallest maximum texture size of GLES 3.0 devices [Units: px].
  static constexpr int kMaxSide = 2048;

  static int PixelIndex(int frame, int bone, int row, int boneCount) {
    return (frame * boneCount + bone) * kPixelsPerBone + row;
  }
  /// A texture size holding `pixels`: a power-of-two width, the height as small as it can be
  /// and no larger than the width [Units: px]. (0, 0) when even kMaxSide squared is too small.
  static glm::ivec2 SizeFor(int pixels);
  /// The config's frame matrices as raw texture bytes, textureWidth × textureHeight × 8 of
  /// them; pixels past the last frame are zero.
  static std::vector<uint8_t> Encode(const GPUAnimationConfig& config);
  /// The matrix of a bone in a frame read back from raw bytes (at half precision).
  static Matrix4x4 Decode(const std::vector<uint8_t>& bytes, int frame, int bone, int boneCount);
};
