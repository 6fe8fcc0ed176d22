/*
 * Keeps a texture's pixels in CPU memory, lets callers edit them while readable, and passes them
 * to the current render device on Apply. Releasing moves the pixels into a pending buffer that
 * lives until OnUploaded reports the transfer done.
 */
#include "platform/render/Texture2D.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderDevice.h"

// Sizes below 1 become 1, and the pixels start as zero bytes: 4 by 2 in RGBAHalf takes 64.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  data_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel(format_)), 0);
}

// Defined here because the header only forward-declares GpuTexture, which unique_ptr must see
// complete to delete.
Texture2D::~Texture2D() = default;

bool Texture2D::LoadRawTextureData(const void* data, size_t size) {
  if (!readable_) {
    Log::Error("Texture2D: LoadRawTextureData on a texture whose pixels were released");
    return false;
  }
  if (size != data_.size()) {
    Log::Error("Texture2D: raw data of " + std::to_string(size) + " bytes for a texture of " + std::to_string(data_.size()) +
               " bytes");
    return false;
  }
  std::memcpy(data_.data(), data, size);
  return true;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (format_ != TextureFormat::RGBA32 || !readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Rows are packed without padding: in a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2)
  // * 4 = 24.
  uint8_t* p = &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  const float ch[4] = {c.r, c.g, c.b, c.a};
  // Clamping comes first so the byte cannot wrap; 0.5 gives 127.5 and rounds to 128.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(ch[i], 0.0f, 1.0f) * 255.0f));
}

Color Texture2D::GetPixel(int x, int y) const {
  if (format_ != TextureFormat::RGBA32 || !readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::black();
  const uint8_t* p = &data_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  ++applyCount_;
  // Raised before the upload below, so the device sees the new version.
  ++contentVersion_;
  mipmaps_ = updateMipmaps;
  if (makeNoLongerReadable && readable_) {
    readable_ = false;
    pending_ = std::move(data_);
    // A moved-from vector has no guaranteed content, and PixelsForUpload turns to pending_ only
    // when data_ is empty.
    data_.clear();
    releaseAfterUpload_ = true;
  }
  if (RenderDevice* device = RenderDevice::Current()) device->Upload(*this);
}

void Texture2D::OnUploaded() {
  if (releaseAfterUpload_) {
    pending_.clear();
    // clear alone would keep the memory allocated.
    pending_.shrink_to_fit();
    releaseAfterUpload_ = false;
  }
}

void Texture2D::SetGpu(std::unique_ptr<GpuTexture> gpu) { gpu_ = std::move(gpu); }

std::shared_ptr<Texture2D> Texture2D::White() {
  static std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, Color::white());
    t->filterMode = FilterMode::Point;
    return t;
  }();
  return white;
}
