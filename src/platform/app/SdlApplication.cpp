#include "platform/app/SdlApplication.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiRenderer.h"

namespace {
// A long stall (a debugger, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameTime = 0.25;
// The widest picture, width over height, that the game lays out for: a tablet's 3:4.
constexpr float kWidestAspect = 3.0f / 4.0f;

KeyCode KeyOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Input::KeyFromName(name);
}

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

bool SdlApplication::DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") return true;
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlApplication> SdlApplication::Open(const AppOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // mouse clicks are not touches
  const bool ownsSdl = !SDL_WasInit(SDL_INIT_VIDEO);
  if (ownsSdl && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  GlContextOptions o;
  o.width = options.windowWidth;
  o.height = options.windowHeight;
  o.fullscreen = options.fullscreen;
  o.gles = options.gles;
  auto context = GlContext::Create(o, error);
  if (!context) {
    if (ownsSdl) SDL_Quit();
    return nullptr;
  }
  auto app = std::unique_ptr<SdlApplication>(new SdlApplication(options, std::move(context)));
  app->ownsSdl_ = ownsSdl;
  return app;
}

SdlApplication::SdlApplication(const AppOptions& options, std::unique_ptr<GlContext> context)
    : options_(options), context_(std::move(context)) {
  UpdateScreenSize();
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
}

SdlApplication::~SdlApplication() {
  context_.reset();
  if (ownsSdl_) SDL_Quit();
}

void SdlApplication::SetIcon(const std::vector<uint8_t>& rgba, int size) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    Log::Warning(std::string("The window's icon cannot be made: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(context_->window(), icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

void SdlApplication::UpdateScreenSize() {
  context_->DrawableSize(drawableW_, drawableH_);
  context_->WindowSize(windowW_, windowH_);
  // A window wider than the game lays out for shows the game's picture in the middle, bars
  // beside it, rather than a stretched or widened course.
  const int widest = static_cast<int>(std::lround(static_cast<float>(drawableH_) * kWidestAspect));
  const int width = drawableH_ > 0 ? std::min(drawableW_, widest) : drawableW_;
  Screen::SetSize(width, drawableH_);
  Screen::SetOrigin((drawableW_ - width) / 2, 0);
}

void SdlApplication::ToPixels(float wx, float wy, float& px, float& py) const {
  float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
  float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.0f;
  px = wx * sx - static_cast<float>(Screen::originX());
  py = static_cast<float>(drawableH_) - wy * sy - static_cast<float>(Screen::originY());
}

int SdlApplication::FingerId(long long sdlFinger) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  // The lowest id not in use, as phones number their touches.
  int id = 0;
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [_, v] : fingers_) taken = taken || v == id;
    if (taken) ++id;
  }
  fingers_[sdlFinger] = id;
  return id;
}

bool SdlApplication::Paused(const FrameDriver& driver) const {
  return minimized_ || (options_.pauseOnBlur && !driver.focused());
}

void SdlApplication::Handle(const SDL_Event& e, FrameDriver& driver) {
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their synthetic mouse copies would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
      e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerDown(x, y) : Input::PointerUp(x, y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
      Input::PointerMove(x, y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      x = e.tfinger.x * static_cast<float>(drawableW_) - static_cast<float>(Screen::originX());
      y = (1.0f - e.tfinger.y) * static_cast<float>(drawableH_) - static_cast<float>(Screen::originY());
      int id = FingerId(static_cast<long long>(e.tfinger.fingerId));
      if (e.type == SDL_FINGERDOWN) Input::TouchDown(id, x, y);
      if (e.type == SDL_FINGERMOTION) Input::TouchMove(id, x, y);
      if (e.type == SDL_FINGERUP) {
        Input::TouchUp(id, x, y);
        fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) context_->SetFullscreen(!context_->fullscreen());
      if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::KeyDown(k);
      break;
    case SDL_KEYUP:
      if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::KeyUp(k);
      break;
    case SDL_APP_WILLENTERBACKGROUND: Engine::Current().SendApplicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Engine::Current().SendApplicationPause(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: driver.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: driver.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          Engine::Current().SendApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimized_) Engine::Current().SendApplicationPause(false);
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
      }
      break;
    default: break;
  }
}

void SdlApplication::PumpEvents(FrameDriver& driver) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, driver);
}

std::string SdlApplication::Run(Engine& engine, std::optional<InputScript> script) {
  using Clock = std::chrono::steady_clock;
  FrameDriver driver(engine, std::move(script), options_.frames);
  engine.SetEventPump([this, &driver] {
    Input::BeginFrame();
    PumpEvents(driver);
    driver.PumpScript(Time::unscaledTime);
  });

  // The UI is drawn over every camera's picture.
  engine.System<RenderSystem>().SetOverlay([](int width, int height) { UiRenderer::Get().Draw(width, height); });

  const auto start = Clock::now();
  auto last = start;
  while (!driver.Finished() && !closed_) {
    if (Paused(driver)) {
      // Only events until the game has the window again; no frame, no game time.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) Handle(e, driver);
      last = Clock::now();
      continue;
    }
    const auto frameStart = Clock::now();
    double delta = std::min(std::chrono::duration<double>(frameStart - last).count(), kMaxFrameTime);
    // A screenshot is of frame N of a run that plays the same every time, as a headless one.
    if (!options_.screenshot.empty()) delta = HeadlessApplication::kFrameTime;
    last = frameStart;
    Time::realtimeSinceStartup = std::chrono::duration<double>(frameStart - start).count();
    driver.Frame(static_cast<float>(delta));
    // What the GPU driver was asked for: the scene's calls and the UI's.
    RunReport::AddRenderedFrame(RenderStats::drawCalls + UiRenderer::Get().drawCalls(), RenderStats::triangles, RenderStats::cpuMs);
    context_->SwapBuffers();
    if (Application::targetFrameRate > 0 && options_.screenshot.empty()) {
      auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Application::targetFrameRate));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
  }
  std::string reason = closed_ ? "window closed" : Application::quitRequested ? "quit" : "frames";
  if (!options_.screenshot.empty()) {
    // The swapped frame is gone; draw the final state once more and read it back.
    engine.System<RenderSystem>().Render();
    if (context_->device().WritePng(options_.screenshot, drawableW_, drawableH_)) {
      Log::Info("Screenshot written to " + options_.screenshot);
    } else {
      Application::Fail("the screenshot " + options_.screenshot + " could not be written");
    }
  }
  driver.Quit(reason);
  engine.SetEventPump(nullptr);
  UiRenderer::Get().ReleaseGpu();
  engine.System<RenderSystem>().SetOverlay(nullptr);

  auto& report = RunReport::Data();
  report["frames"] = driver.framesRun();
  report["gameTime"] = Time::time;
  report["unscaledTime"] = Time::unscaledTime;
  report["exitReason"] = reason;
  report["headless"] = false;
  return reason;
}
