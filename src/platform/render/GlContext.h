#pragma once
// An SDL window with an OpenGL 3.3 core context (GLES 3.0 where that is what the platform
// offers, or when asked for) and the render device on it. Hidden windows serve tests and
// screenshots.
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

struct GlContextOptions {
  std::string title = "Runaway";
  int width = 540;   ///< [Units: window points]
  int height = 960;  ///< [Units: window points]
  std::optional<int> x, y;  ///< [Units: window points] the window's top left; centred when unset
  bool hidden = false;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  /// OpenGL ES 3.0 only, as phones have it, with no desktop GL to fall back to.
  bool gles = false;
};

class RenderDevice;

class GlContext {
 public:
  /// A window and context, or nullptr with `error` set (no display, no GL).
  static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  RenderDevice& device() const { return *device_; }
  /// Drawable size in pixels (differs from the window size on HiDPI screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  void SwapBuffers();
  /// Makes this context and its device current (when several exist in one process).
  void MakeCurrent();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<RenderDevice> device_;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
};
