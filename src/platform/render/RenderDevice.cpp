/*
 * Keeps GPU copies of textures and meshes in step with their CPU data, and reads finished frames
 * back into PNG files. Each copy hangs on its texture or mesh, tagged with the serial of the
 * device that made it and the content version it holds; binding compares both and uploads again on
 * a mismatch. The copies also share the device's alive flag, which the destructor turns false. GL
 * calls here act on whatever context is current, so it must be this device's own.
 */
#include "platform/render/RenderDevice.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/render/GlApi.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShaderCache.h"
#include "platform/render/Texture2D.h"

namespace {
RenderDevice* g_current = nullptr;
// Counts up from 1 without reusing a number, so a copy made by an earlier device is told apart
// even when a new device sits at the same address.
std::atomic<uint64_t> g_nextSerial{1};
// Uploads use a unit no material sampler takes, so they never disturb bound textures.
constexpr int kUploadUnit = 15;
constexpr int kFloatsPerVertex = 20;  // position 3, normal 3, uv 2, colour 4, bone indices 4, weights 4

// The minification filter. Bind sets magnification separately, since GL accepts no mipmap modes
// there.
GLint FilterOf(const Texture2D& t) {
  if (t.filterMode == FilterMode::Point) return t.mipmaps() ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  return t.mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}
}  // namespace

RenderDevice::RenderDevice() : gles_(!GlIsDesktop()), alive_(std::make_shared<bool>(true)), serial_(g_nextSerial++) {
  // Set before the two members below are built, so Current() already returns this device during
  // their construction.
  g_current = this;
  shaders_ = std::make_unique<ShaderCache>(gles_);
  scene_ = std::make_unique<SceneRenderer>(*this);
}

RenderDevice::~RenderDevice() {
  // Both are destroyed while the alive flag is still true, so any GPU copy released with them
  // still sees a live device.
  scene_.reset();
  shaders_.reset();
  *alive_ = false;
  // A newer device may have taken over, and it then stays current.
  if (g_current == this) g_current = nullptr;
}

RenderDevice* RenderDevice::Current() { return g_current; }
void RenderDevice::SetCurrent(RenderDevice* device) { g_current = device; }

void RenderDevice::Upload(Texture2D& texture) {
  GpuTexture* g = texture.gpu();
  // A copy with another serial names a texture of another device, so it is replaced rather than
  // reused.
  if (!g || !g->BelongsTo(serial_)) {
    texture.SetGpu(std::make_unique<GpuTexture>(alive_, serial_));
    g = texture.gpu();
  }
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, g->name);
  // Rows are read without padding. With an alignment of 8, an RGBA8 row 3 pixels wide (12 bytes)
  // would be stepped over as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto& pixels = texture.PixelsForUpload();
  const void* data = pixels.empty() ? nullptr : pixels.data();
  if (!data) Log::Warning("Texture2D: uploaded without pixels (released before this device existed)");
  if (texture.format() == TextureFormat::RGBAHalf) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, texture.width(), texture.height(), 0, GL_RGBA, GL_HALF_FLOAT, data);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  }
  if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  // Recorded even when there were no pixels, so Bind does not try again until the content version
  // changes.
  g->version = texture.contentVersion();
  g->filter = -1;  // parameters follow on the next bind
  texture.OnUploaded();
}

void RenderDevice::Bind(Texture2D& texture, int unit) {
  GpuTexture* g = texture.gpu();
  if (!g || !g->BelongsTo(serial_) || g->version != texture.contentVersion()) {
    Upload(texture);
    g = texture.gpu();
  }
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, g->name);
  GLint filter = FilterOf(texture);
  GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // GL keeps these parameters in the texture object, so unchanged ones are not sent again. After
  // an upload the stored filter is -1, which equals no GL filter, so all four are set.
  if (g->filter != filter || g->wrap != wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g->filter = filter;
    g->wrap = wrap;
  }
}

bool RenderDevice::Bind(const Mesh& mesh) {
  GpuMesh* g = mesh.gpu();
  if (!g || !g->BelongsTo(serial_)) {
    mesh.SetGpu(std::make_unique<GpuMesh>(alive_, serial_));
    g = mesh.gpu();
  }
  // Bound before anything else, because the index buffer and attribute pointers set below are
  // recorded in the vertex array bound at that time.
  glBindVertexArray(g->vao);
  if (g->version == mesh.version()) return g->indexCount > 0;
  // Marked as seen, with no indices, before the check: an invalid mesh warns once, and later binds
  // return false above until it is edited.
  g->version = mesh.version();
  g->indexCount = 0;
  if (!mesh.IsValid()) {
    Log::Warning("Mesh '" + mesh.name + "' has streams of different lengths or bad indices; not drawn");
    return false;
  }
  const size_t n = mesh.vertices().size();
  std::vector<float> v(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* o = &v[i * kFloatsPerVertex];
    const Vector3& p = mesh.vertices()[i];
    // An empty stream gets a default (normal up, uv zero, white, no bone weights), so every mesh
    // shares one vertex layout.
    Vector3 nrm = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
    Vector2 uv = mesh.uv().empty() ? Vector2::zero() : mesh.uv()[i];
    Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
    glm::vec4 bi = mesh.boneIndices().empty() ? glm::vec4(0.0f) : mesh.boneIndices()[i];
    glm::vec4 bw = mesh.boneWeights().empty() ? glm::vec4(0.0f) : mesh.boneWeights()[i];
    const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g,
                                            c.b, c.a, bi.x, bi.y, bi.z, bi.w, bw.x, bw.y, bw.z, bw.w};
    std::copy(std::begin(values), std::end(values), o);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  // Attributes 0 to 5 in the order of `values`, so the two must change together. Offsets come out
  // as 0, 3, 6, 8, 12 and 16 floats, with a stride of 80 bytes.
  const int sizes[] = {3, 3, 2, 4, 4, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  g->indexCount = static_cast<int>(mesh.triangles().size());
  return true;
}

void RenderDevice::Finish() const { glFinish(); }

std::vector<uint8_t> RenderDevice::ReadPixels(int x, int y, int width, int height) const {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are written without padding, as the buffer has exactly width × 4 bytes for each.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

bool RenderDevice::WritePng(const std::string& path, int width, int height) const {
  std::vector<uint8_t> pixels = ReadPixels(0, 0, width, height);
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 takes GL row 2, row 1 stays and row 2 takes row 0.
    std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
  }
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // a screenshot is opaque
  std::string png;
  auto append = [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size)); };
  // Encodes into memory, so a failure here leaves a file already at `path` untouched.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("Cannot encode the screenshot " + path);
    return false;
  }
  // A new file beside it, renamed over it: never written through a link.
  if (std::string error; !AtomicFile::Replace(path, png, error)) {
    Log::Error("Cannot write the screenshot " + error);
    return false;
  }
  return true;
}
