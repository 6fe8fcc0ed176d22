#pragma once
// GPU copies of meshes and textures, owned by the CPU object and freed with it while the
// device that made them is alive.
#include <cstdint>
#include <memory>

class GpuMesh {
 public:
  GpuMesh(std::shared_ptr<bool> deviceAlive, uint64_t deviceSerial);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// True when made by the current device and still usable.
  bool BelongsTo(uint64_t deviceSerial) const { return serial_ == deviceSerial && *alive_; }

  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  uint64_t version = 0;  ///< mesh version uploaded, 0 before
  int indexCount = 0;

 private:
  std::shared_ptr<bool> alive_;
  uint64_t serial_;
};

class GpuTexture {
 public:
  GpuTexture(std::shared_ptr<bool> deviceAlive, uint64_t deviceSerial);
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  bool BelongsTo(uint64_t deviceSerial) const { return serial_ == deviceSerial && *alive_; }

  unsigned name = 0;
  uint64_t version = 0;
  int filter = -1;  ///< GL filter last set, -1 before
  int wrap = -1;

 private:
  std::shared_ptr<bool> alive_;
  uint64_t serial_;
};
