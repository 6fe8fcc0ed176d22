#pragma once
// The GL side of rendering: compiled shader variants, GPU copies of meshes and textures, the
// shadow map and the instance stream. One device exists per GL context and is current while it
// lives; with none current, rendering is skipped and resources stay on the CPU.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SceneRenderer;
class ShaderCache;
class Mesh;
class Texture2D;

class RenderDevice {
 public:
  /// Needs a current GL context.
  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  static RenderDevice* Current();
  /// Makes this the current device (its context must be current too).
  void MakeCurrent() { SetCurrent(this); }

  /// GLES (true) or desktop GL.
  bool gles() const { return gles_; }
  /// Sends the texture's pixels to its GPU copy now.
  void Upload(Texture2D& texture);
  /// Binds the texture to a unit, uploading it first when its pixels changed.
  void Bind(Texture2D& texture, int unit);
  /// Uploads the mesh when it changed; binds its vertex array. False for an invalid mesh.
  bool Bind(const Mesh& mesh);

  ShaderCache& shaders() { return *shaders_; }
  SceneRenderer& scene() { return *scene_; }

  /// Waits until the GPU has done what was submitted (timing, read-backs).
  void Finish() const;
  /// RGBA8 pixels of the current read framebuffer, rows from the bottom [Units: px].
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;
  /// Writes the framebuffer as a PNG (rows flipped to top first); false when it fails.
  bool WritePng(const std::string& path, int width, int height) const;

  /// Shared by GPU copies: false once the device is gone, so they leave GL alone.
  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }
  uint64_t serial() const { return serial_; }

 private:
  static void SetCurrent(RenderDevice* device);
  bool gles_ = false;
  std::shared_ptr<bool> alive_;
  uint64_t serial_;
  std::unique_ptr<ShaderCache> shaders_;
  std::unique_ptr<SceneRenderer> scene_;
};
