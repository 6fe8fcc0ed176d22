#pragma once
// A 2D texture: RGBA8 or RGBA half float pixels from raw bytes. Apply uploads when a GL device
// is current (or at its first use by one) and may release the CPU copy; without a device the
// same calls work and nothing is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class GpuTexture;

enum class TextureFormat {
  RGBA32,     ///< 8 bits per channel, 4 bytes per pixel
  RGBAHalf,   ///< 16-bit float per channel, 8 bytes per pixel
};
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
 public:
  /// [Limit: width, height > 0]
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  static int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 8; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  /// Replaces the pixels with raw bytes in row order from the bottom row; false (and logged)
  /// when the size is not width × height × bytes per pixel or the copy was released.
  bool LoadRawTextureData(const void* data, size_t size);
  bool LoadRawTextureData(const std::vector<uint8_t>& bytes) { return LoadRawTextureData(bytes.data(), bytes.size()); }
  /// RGBA32 only: one pixel; ignored for other formats or once released.
  void SetPixel(int x, int y, const Color& c);
  /// RGBA32 only; black once released.
  Color GetPixel(int x, int y) const;
  /// The CPU copy; empty once released.
  const std::vector<uint8_t>& rawData() const { return data_; }

  /// Sends the pixels to the GPU. With makeNoLongerReadable the CPU copy is dropped once the
  /// upload has happened (pixels are kept privately until a device takes them).
  void Apply(bool updateMipmaps = false, bool makeNoLongerReadable = false);
  bool isReadable() const { return readable_; }
  /// How often Apply ran (what the null device records).
  int applyCount() const { return applyCount_; }
  /// Changes on every Apply; tells the GPU copy it is stale.
  uint64_t contentVersion() const { return contentVersion_; }

  /// A 1×1 white texture shared by untextured materials.
  static std::shared_ptr<Texture2D> White();

  // Device side.
  GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuTexture> gpu);
  /// Pixels a device should upload; drops them when the texture is unreadable.
  const std::vector<uint8_t>& PixelsForUpload() const { return data_.empty() ? pending_ : data_; }
  void OnUploaded();
  bool mipmaps() const { return mipmaps_; }

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<uint8_t> data_;
  std::vector<uint8_t> pending_;  // kept for a device after the readable copy was released
  bool readable_ = true;
  bool releaseAfterUpload_ = false;
  bool mipmaps_ = false;
  int applyCount_ = 0;
  uint64_t contentVersion_ = 0;
  std::unique_ptr<GpuTexture> gpu_;
};
