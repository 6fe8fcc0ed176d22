#pragma once
// Draws every enabled canvas over the frame, after the 3D pass: lays the UI out, batches it by
// atlas page, and draws it with one small GL program. Building the batches needs no GL, so the
// UI works headless; drawing is skipped when no GL context is current.
#include <cstdint>
#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiMesh.h"

struct AtlasPage;

class UiRenderer final : public EngineSystem {
 public:
  /// The renderer of the current engine.
  static UiRenderer& Get();
  ~UiRenderer() override;

  /// Lays out and batches the UI for the current screen (Screen::width x height pixels).
  const UiMesh& Build();
  /// Builds, then draws into the bound framebuffer of that size [Units: px]; the screen is
  /// stretched onto it. Does nothing without a current GL context. Leaves blending and depth
  /// testing off and no program or vertex array bound.
  void Draw(int framebufferWidth, int framebufferHeight);
  /// Draw calls of the last Draw.
  int drawCalls() const { return drawCalls_; }
  /// Frees the GL objects; call while the context that drew is still current.
  void ReleaseGpu();

 private:
  bool CreateGpu();
  unsigned Texture(const AtlasPage* page);

  UiMesh mesh_;
  int drawCalls_ = 0;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int screenLoc_ = -1, samplerLoc_ = -1;
  struct GpuPage {
    unsigned texture = 0;
    uint64_t version = 0;
  };
  std::map<const AtlasPage*, GpuPage> textures_;
};
