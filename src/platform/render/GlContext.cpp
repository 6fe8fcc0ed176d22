#include "platform/render/GlContext.h"

#include <SDL.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderDevice.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace {
#if defined(__EMSCRIPTEN__)
// WebGL has no driver libraries to keep.
void PinLoadedLibraries() {}
#else
// Keeps every library loaded so far (the GL driver among them) mapped until the process ends.
// Drivers keep allocations in their globals; unloaded when the context goes, those read as
// leaks of unknown origin to the leak checker of sanitised builds.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif
}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
  std::unique_ptr<GlContext> ctx(new GlContext());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return nullptr;
    }
    ctx->ownsVideo_ = true;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // Desktop GL 3.3 core first, then GLES 3.0 (what phones and some EGL setups offer); GLES
  // alone when asked for, so that a GLES run never quietly renders through desktop GL.
  struct Attempt {
    int profile, major, minor;
    const char* name;
  };
  const Attempt desktop = {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "an OpenGL 3.3 core"};
  const Attempt es = {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "an OpenGL ES 3.0"};
  std::vector<Attempt> attempts = {es};
  if (!options.gles) attempts.insert(attempts.begin(), desktop);
  for (const Attempt& a : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    ctx->window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED), options.y.value_or(SDL_WINDOWPOS_CENTERED),
                                    options.width, options.height, flags);
    if (!ctx->window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    PinLoadedLibraries();  // a driver that made no context has allocated all the same
    if (ctx->context_) break;
    error = std::string("cannot create ") + a.name + " context: " + SDL_GetError();
    SDL_DestroyWindow(ctx->window_);
    ctx->window_ = nullptr;
  }
  if (!ctx->context_) return nullptr;
  // The same game either way, but a player's bug report should say which one it ran on.
  if (!options.gles && !error.empty()) Log::Info("No desktop OpenGL 3.3 (" + error + "); rendering through OpenGL ES 3.0 instead.");
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
#if !defined(__EMSCRIPTEN__)
  // A page's frames come from the browser's animation frames, which are the display's.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#endif
  ctx->fullscreen_ = options.fullscreen;
  // Which GL a run had belongs in its output (and tells a GLES run from a desktop one).
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  // A desktop version string is the bare number, a GLES one starts "OpenGL ES".
  Log::Info(std::string("Rendering with ") + (GlIsDesktop() ? "OpenGL " : "") + text(GL_VERSION) + " (" +
            text(GL_RENDERER) + ")");
  ctx->device_ = std::make_unique<RenderDevice>();
  error.clear();
  return ctx;
}

GlContext::~GlContext() {
  device_.reset();  // GL objects go while the context is current
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void GlContext::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void GlContext::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
  device_->MakeCurrent();
}

void GlContext::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}
