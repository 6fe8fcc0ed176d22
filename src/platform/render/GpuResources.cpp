/*
 * Ties GL object names to C++ lifetimes: constructors generate them, and destructors delete them
 * only while the shared flag says their device lives.
 */
#include "platform/render/GpuResources.h"

#include "platform/render/GlApi.h"

GpuMesh::GpuMesh(std::shared_ptr<bool> deviceAlive, uint64_t deviceSerial)
    : alive_(std::move(deviceAlive)), serial_(deviceSerial) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
}

GpuMesh::~GpuMesh() {
  if (!*alive_) return;  // the context went with its device
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

GpuTexture::GpuTexture(std::shared_ptr<bool> deviceAlive, uint64_t deviceSerial)
    : alive_(std::move(deviceAlive)), serial_(deviceSerial) {
  glGenTextures(1, &name);
}

GpuTexture::~GpuTexture() {
  // Once the device is gone, this number could name another context's texture.
  if (!*alive_) return;
  glDeleteTextures(1, &name);
}
