#pragma once
// A hidden SDL window with a GL 3.3 core context (SDL's offscreen driver in tests), an engine
// with a canvas on a screen of the window's size, and a read-back of what was drawn.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/UiRenderer.h"

// One window and context for the whole test program, kept to its end: tearing GL down unloads
// the driver, whose small leaks then show up under the leak checker.
class GlContext {
 public:
  static GlContext& Shared() {
    static auto* shared = new GlContext(540, 960);
    return *shared;
  }
  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  /// Makes the context current and sizes the window.
  void Use(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    SDL_GL_MakeCurrent(window_, context_);
  }
  /// Leaves no context current, as in a headless run.
  void Release() { SDL_GL_MakeCurrent(window_, nullptr); }

 private:
  GlContext(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) error_ = SDL_GetError();
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

class GlUiFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "no GL context: " << gl.error();
    gl.Use(kWidth, kHeight);
    Screen::SetSize(kWidth, kHeight);
    engine.RunFrame(kFrame);  // the canvas fits the screen
  }
  void TearDown() override {
    UiRenderer::Get().ReleaseGpu();
    gl.Release();
  }

  /// Clears to `background`, draws the UI and reads the frame back, bottom row first.
  std::vector<uint8_t> DrawFrame(Color background = Color::black()) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    UiRenderer::Get().Draw(kWidth, kHeight);
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static const uint8_t* Pixel(const std::vector<uint8_t>& frame, int x, int y) {
    return &frame[(static_cast<size_t>(y) * kWidth + x) * 4];
  }

  GameObject* AddWidget(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }

  GlContext& gl = GlContext::Shared();
  Engine engine;
  GameObject* canvasObject = GameObject::Create("Canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
};
