#pragma once
// The OpenGL API the renderer calls: libepoxy's loader on the desktop (GL 3.3 core, or GLES 3.0
// with --gles), the toolchain's GLES 3.0 (WebGL 2) in the browser.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
/// True on a desktop OpenGL context, false on GLES and WebGL.
inline bool GlIsDesktop() { return false; }
#else
#include <epoxy/gl.h>
inline bool GlIsDesktop() { return epoxy_is_desktop_gl(); }
#endif
