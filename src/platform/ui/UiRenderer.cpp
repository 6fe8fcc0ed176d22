/*
 * Turns the enabled canvases into one triangle mesh and draws it with a single GL program, one
 * draw call per batch that has indices. Draw runs the whole path: Build fills the mesh on the CPU,
 * CreateGpu makes the program and buffers on first need, and Texture brings each batch's atlas
 * page up to date just before it is drawn. The GL handles persist between frames, with zero
 * meaning not created. ReleaseGpu returns them to zero, so a later Draw creates them again.
 */
#include "platform/ui/UiRenderer.h"

#include <SDL.h>
#include "platform/render/GlApi.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiRegistry.h"

namespace {
// Has no #version line, because CreateGpu puts the one for the running GL in front. Pixel
// positions map to clip space with 0 at -1 and the screen size at +1: on a 1080 wide screen x =
// 540 gives 540 / 1080 * 2 - 1 = 0.
const char* kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Edge;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
out float v_Edge;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  v_Edge = a_Edge;
  gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pictures are premultiplied; glyphs are distance fields in alpha with an edge per vertex.
const char* kFragment = R"(
uniform sampler2D u_Atlas;
in vec2 v_UV;
in vec4 v_Color;
in float v_Edge;
out vec4 o_Color;
void main() {
  vec4 texel = texture(u_Atlas, v_UV);
  if (v_Edge < 0.0) {
    o_Color = texel * v_Color;
  } else {
    float d = texel.a;
    float w = max(fwidth(d) * 0.75, 1e-4);
    o_Color = v_Color * smoothstep(v_Edge - w, v_Edge + w, d);
  }
}
)";

// Returns 0 after logging the driver's message when compilation fails. The failed shader is
// deleted here, so the caller owns a shader just when the result is not 0.
unsigned Compile(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled so that it is still a terminated string if the driver writes no message.
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("UiRenderer: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

UiRenderer& UiRenderer::Get() { return Engine::Current().System<UiRenderer>(); }

UiRenderer::~UiRenderer() {
  // Deleting GL objects needs a current context; without one the handles are simply dropped.
  if (SDL_GL_GetCurrentContext()) ReleaseGpu();
}

// The returned mesh is the member itself, so the next Build or Draw overwrites it. Without a
// registry it is empty.
const UiMesh& UiRenderer::Build() {
  mesh_.Clear();
  UiRegistry* registry = UiRegistry::Find();
  if (!registry) return mesh_;
  std::vector<Canvas::Item> items;
  for (Canvas* canvas : registry->CanvasesInDrawOrder()) {
    // One vector serves all canvases and must be emptied first, or the items of the previous
    // canvas would be populated again.
    items.clear();
    canvas->Collect(items);
    // The order of these calls is the drawing order: what is appended later covers what came
    // before.
    for (const Canvas::Item& item : items) item.graphic->Populate(mesh_, item.rect, item.toScreen);
  }
  return mesh_;
}

bool UiRenderer::CreateGpu() {
  // The program handle doubles as the mark that setup is done. A failed link resets it to 0, so
  // the next Draw with something to show tries again.
  if (program_) return true;
  // GLES in high precision, as every GLES 3.0 fragment stage has it: at medium precision the
  // glyphs' distance-field edges come out visibly unlike the desktop's.
  std::string preamble = GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, preamble + kVertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble + kFragment);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("UiRenderer: shader program does not link");
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  screenLoc_ = glGetUniformLocation(program_, "u_Screen");
  samplerLoc_ = glGetUniformLocation(program_, "u_Atlas");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer binding and the attribute layout below, so both
  // buffers must be bound before the pointers are set. The offsets follow UiVertex, and the
  // locations 0 to 3 match those in the vertex shader.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, edge)));
  glBindVertexArray(0);
  return true;
}

// Gives the texture of a page, uploading when it is new or its version differs from the last
// upload. An upload sends the whole page, however little changed.
unsigned UiRenderer::Texture(const AtlasPage* page) {
  GpuPage& gpu = textures_[page];
  if (gpu.texture && gpu.version == page->version) return gpu.texture;
  if (!gpu.texture) {
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // No mipmaps are uploaded, and the default minifying filter would need them, leaving the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page->width, page->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page->pixels.data());
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Overwrites the existing storage, which relies on a page keeping the size it had at its first
    // upload.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page->width, page->height, GL_RGBA, GL_UNSIGNED_BYTE, page->pixels.data());
  }
  gpu.version = page->version;
  return gpu.texture;
}

void UiRenderer::Draw(int framebufferWidth, int framebufferHeight) {
  drawCalls_ = 0;
  Build();
  // The order matters: CreateGpu makes GL calls, so the context is checked first, and an empty UI
  // creates nothing.
  if (!SDL_GL_GetCurrentContext() || mesh_.indices().empty() || !CreateGpu()) return;

  glViewport(Screen::originX(), Screen::originY(), framebufferWidth, framebufferHeight);
  // Vertices all lie at the same depth, so the order of the triangles alone decides what is on
  // top. Culling is off so that a mirrored element, whose winding is reversed, still shows.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours already carry their alpha, so the source is added unscaled; GL_SRC_ALPHA here would
  // apply the alpha twice and darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  // At least 1, since the vertex shader divides by it.
  glUniform2f(screenLoc_, static_cast<float>(std::max(Screen::width(), 1)), static_cast<float>(std::max(Screen::height(), 1)));
  glUniform1i(samplerLoc_, 0);
  glActiveTexture(GL_TEXTURE0);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices().size() * sizeof(UiVertex)), mesh_.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices().size() * sizeof(uint32_t)), mesh_.indices().data(),
               GL_STREAM_DRAW);
  for (const UiBatch& batch : mesh_.batches()) {
    if (batch.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, Texture(batch.page));
    // The last argument is a byte offset into the bound index buffer: a batch starting at index 6
    // starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
}

// Clears the map and the handles as well, so a second call does nothing.
void UiRenderer::ReleaseGpu() {
  for (auto& [page, gpu] : textures_) {
    if (gpu.texture) glDeleteTextures(1, &gpu.texture);
  }
  textures_.clear();
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  ibo_ = vbo_ = vao_ = program_ = 0;
}
