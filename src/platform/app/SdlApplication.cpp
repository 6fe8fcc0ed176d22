#include "platform/app/SdlApplication.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/app/BrowserPage.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/FramePacing.h"
#include "platform/app/StepClock.h"
#include "platform/app/RunReport.h"
#include "platform/core/Delay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Threads.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiRenderer.h"

namespace {
// The widest picture, width over height, that the game lays out for: a tablet's 3:4.
constexpr float kWidestAspect = 3.0f / 4.0f;
// A window that has stood still this long has its place written [Units: ms].
constexpr uint32_t kSettleMs = 1000;
// The stick's full travel in SDL's units.
constexpr float kStickTravel = 32767.0f;

KeyCode KeyOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Input::KeyFromName(name);
}

KeyCode PadKeyOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
    default: return KeyCode::None;
  }
}

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

#if !defined(__EMSCRIPTEN__)
// The window the game opens when none is asked for: a phone's portrait picture, smaller where
// the screen's usable part (without panels and docks) is lower [Units: window points].
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
// Of the usable height the default window takes at most, leaving room for its title bar.
constexpr float kScreenShare = 0.9f;
// The display that holds the point, else the first.
int DisplayAt(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return i;
  }
  return -1;
}

// Where the window opens and how large, from the options and the display it opens on.
void PlaceWindow(const AppOptions& options, GlContextOptions& o) {
  int display = 0;
  // A place left on a display that is gone now would open the window where nobody sees it.
  if (options.windowX && options.windowY) {
    display = DisplayAt(*options.windowX, *options.windowY);
    if (display >= 0) {
      o.x = *options.windowX;
      o.y = *options.windowY;
    } else {
      display = 0;
    }
  }
  const bool given = options.windowWidth > 0 && options.windowHeight > 0;
  o.width = given ? options.windowWidth : kDefaultWidth;
  o.height = given ? options.windowHeight : kDefaultHeight;
  // The size a flag asks for is taken as it is; any other (the default, or one left on a larger
  // screen) shrinks, keeping its shape, to fit the usable part of this one.
  SDL_Rect usable;
  if (options.windowSizeByFlag || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  const float scale = std::min({1.0f, static_cast<float>(usable.h) * kScreenShare / static_cast<float>(o.height),
                                static_cast<float>(usable.w) * kScreenShare / static_cast<float>(o.width)});
  o.width = static_cast<int>(static_cast<float>(o.width) * scale);
  o.height = static_cast<int>(static_cast<float>(o.height) * scale);
}
#endif
}  // namespace

// What lives through one run of the frame loop.
struct SdlApplication::Loop {
  using Clock = std::chrono::steady_clock;
  Loop(Engine& e, std::optional<InputScript> script, const AppOptions& options, bool vsync)
      : engine(e), driver(e, std::move(script), options.frames), screenshot(!options.screenshot.empty()), vsync(vsync),
        pacing(0, 0.0f, 0) {}
  Engine& engine;
  FrameDriver driver;
  /// A screenshot is of step N of a run that plays the same every time, as a headless one: one
  /// step a frame, drawn as it is, unpaced.
  const bool screenshot;
  /// With vsync the display paces the frames; without, the rate the game asks for does, unless
  /// the player chose one.
  const bool vsync;
  int fps = 0;
  FramePacing pacing;
  StepClock clock;
  /// The input of the step being run: events up to the moment that step ends.
  uint32_t stepEndTick = 0;
  Clock::time_point start = Clock::now();
  /// The first frame shows the first step, not the scene before anything ran.
  Clock::time_point last = start - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(StepClock::kStepSeconds));
  /// Where the last frame's own work (steps, drawing, the swap and its pacing) ended: what
  /// passes from there to the next frame is time the game was not running, which tells a stall.
  Clock::time_point workEnd = start;
  /// When a paced frame is due.
  Clock::time_point nextFrame = start;
};

bool SdlApplication::DisplayAvailable() {
#if defined(__EMSCRIPTEN__)
  return true;  // the page's canvas
#endif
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
#if defined(__EMSCRIPTEN__)
  // The page draws at the device's pixel ratio up to this cap (index.html reads it), which
  // keeps the frame rate of a phone with a dense screen.
  const float cap = Settings::GetFloat("window.maxPixelRatio", 2.0f, 1.0f, 4.0f);
  EM_ASM({ Module.runawayPixelRatioCap = $0; }, static_cast<double>(cap));
  // The page's canvas: as large as the page lays it out, following it, on WebGL 2.
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  o.width = std::max(1, static_cast<int>(cssW));
  o.height = std::max(1, static_cast<int>(cssH));
  o.resizable = true;
  o.gles = true;
#else
  PlaceWindow(options, o);
  o.gles = options.gles;
#endif
  o.fullscreen = options.fullscreen;
  auto context = GlContext::Create(o, error);
  if (!context) {
    if (ownsSdl) SDL_Quit();
    return nullptr;
  }
  auto app = std::unique_ptr<SdlApplication>(new SdlApplication(options, std::move(context)));
  app->ownsSdl_ = ownsSdl;
  // Controllers already plugged in arrive as added events, like those plugged in later.
  app->controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!app->controllersUp_) Log::Warning(std::string("No game controller support: ") + SDL_GetError());
  return app;
}

SdlApplication::SdlApplication(const AppOptions& options, std::unique_ptr<GlContext> context)
    : options_(options), context_(std::move(context)) {
  UpdateScreenSize();
  SDL_GetWindowPosition(context_->window(), &opened_[0], &opened_[1]);
  opened_[2] = windowW_;
  opened_[3] = windowH_;
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
}

SdlApplication::~SdlApplication() {
  for (const auto& [_, pad] : controllers_) SDL_GameControllerClose(pad);
  if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
  return minimized_ || (options_.pauseOnBlur && !driver.focused() && !blurFrameDue_);
}

void SdlApplication::NoteWindowPlace() {
  // A full-screen or minimised window's place is not one the player chose. The window's own
  // flags tell, and its size: leaving full screen clears the context's flag at once, while the
  // events of the full-screen window (as large as its display) may still be on their way.
  const uint32_t flags = SDL_GetWindowFlags(context_->window());
  if (context_->fullscreen() || minimized_ || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) return;
  SDL_Rect display;
  const int shown = SDL_GetWindowDisplayIndex(context_->window());
  if (shown >= 0 && SDL_GetDisplayBounds(shown, &display) == 0 && windowW_ >= display.w && windowH_ >= display.h) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(context_->window(), &x, &y);
  // The events of the window's own opening are not the player's doing.
  if (!placeChosen_ && x == opened_[0] && y == opened_[1] && windowW_ == opened_[2] && windowH_ == opened_[3]) return;
  placeChosen_ = true;
  Settings::Set("window.x", x);
  Settings::Set("window.y", y);
  Settings::Set("window.width", windowW_);
  Settings::Set("window.height", windowH_);
  placeChangedAt_ = std::max<uint32_t>(SDL_GetTicks(), 1);  // 0 says settled
}

void SdlApplication::SaveSettingsWhenSettled() {
  // A drag or a resize sends many events: the file is written once the window stands still.
  if (placeChangedAt_ == 0 || SDL_GetTicks() - placeChangedAt_ < kSettleMs) return;
  placeChangedAt_ = 0;
  Settings::Save();
}

void SdlApplication::OpenController(int joystickIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
  if (!pad) {
    Log::Warning(std::string("A game controller cannot be opened: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(pad);  // already open: SDL counts the opens
    return;
  }
  controllers_[id] = pad;
  Log::Info(std::string("Game controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
}

void SdlApplication::CloseController(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  // What the controller held is let go, or the runner would steer on by itself.
  Input::StickMove(0.0f);
  Input::StickMoveY(0.0f);
  for (KeyCode k : {KeyCode::PadA, KeyCode::PadB, KeyCode::PadStart, KeyCode::PadBack, KeyCode::PadUp, KeyCode::PadDown, KeyCode::PadLeft, KeyCode::PadRight}) Input::KeyUp(k);
  Log::Info("Game controller disconnected");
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
      // A phone's page plays with one finger: the first one down, until it is lifted (or its
      // touch cancelled, which SDL gives as a lift).
      const long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (kFirstFingerOnly && !fingers_.empty() && !fingers_.count(finger)) break;
      if (kFirstFingerOnly && fingers_.empty() && e.type != SDL_FINGERDOWN) break;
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
      if (e.key.keysym.sym == SDLK_F11) {
        context_->SetFullscreen(!context_->fullscreen());
        Settings::Set("window.fullscreen", context_->fullscreen());
        Settings::Save();
      }
      if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::KeyDown(k);
      break;
    case SDL_KEYUP:
      if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::KeyUp(k);
      break;
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::StickMove(static_cast<float>(e.caxis.value) / kStickTravel);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::StickMoveY(-static_cast<float>(e.caxis.value) / kStickTravel);  // SDL's y is down
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const KeyCode k = PadKeyOf(e.cbutton.button);
      if (k == KeyCode::None) break;
      e.type == SDL_CONTROLLERBUTTONDOWN ? Input::KeyDown(k) : Input::KeyUp(k);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND: Engine::Current().SendApplicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Engine::Current().SendApplicationPause(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: driver.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          driver.SetFocus(false);
          blurFrameDue_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          Engine::Current().SendApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimized_) Engine::Current().SendApplicationPause(false);
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          NoteWindowPlace();
          break;
        case SDL_WINDOWEVENT_MOVED: NoteWindowPlace(); break;
        // A page hidden (another tab, the phone's home screen) is as a minimised window.
        case SDL_WINDOWEVENT_HIDDEN:
          if (!kBlockingLoop && !minimized_) {
            Log::Info("The page is hidden: the game and its sound are paused.");
            minimized_ = true;
            Engine::Current().SendApplicationPause(true);
          }
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if (!kBlockingLoop && minimized_) {
            Log::Info("The page is shown again: the game goes on.");
            minimized_ = false;
            Engine::Current().SendApplicationPause(false);
          }
          break;
        default: break;
      }
      break;
    default: break;
  }
}

bool SdlApplication::IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
  }
}

void SdlApplication::CollectEvents(FrameDriver& driver) {
  // Input waits for the step it falls in; what happens to the window is handled at once.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (IsInput(e)) pendingInput_.push_back(e);
    else Handle(e, driver);
  }
}

void SdlApplication::PumpInputUntil(uint32_t tick, FrameDriver& driver) {
  size_t taken = 0;
  while (taken < pendingInput_.size() && SDL_TICKS_PASSED(tick, pendingInput_[taken].common.timestamp)) {
    Handle(pendingInput_[taken++], driver);
  }
  pendingInput_.erase(pendingInput_.begin(), pendingInput_.begin() + static_cast<long>(taken));
}

int SdlApplication::WantedFps() const {
  if (loop_->screenshot) return 0;
  if (options_.fps > 0) return options_.fps;
  return loop_->vsync ? 0 : std::max(0, Application::targetFrameRate);
}

void SdlApplication::Begin(Engine& engine, std::optional<InputScript> script) {
  // A page is paced by the browser's animation frames, as a window by vsync.
  loop_ = std::make_unique<Loop>(engine, std::move(script), options_, !kBlockingLoop || SDL_GL_GetSwapInterval() != 0);
  Loop& l = *loop_;
  engine.SetEventPump([this] {
    Input::BeginFrame();
    PumpInputUntil(loop_->stepEndTick, loop_->driver);
    loop_->driver.PumpScript(Time::unscaledTime);
  });
  // The UI is drawn over every camera's picture.
  engine.System<RenderSystem>().SetOverlay([](int width, int height) { UiRenderer::Get().Draw(width, height); });
  l.fps = WantedFps();
  l.pacing = FramePacing(l.fps, l.screenshot ? 0.0f : options_.frameJitter, options_.seed.value_or(0));
}

bool SdlApplication::Frame() {
  using Clock = Loop::Clock;
  Loop& l = *loop_;
  FrameDriver& driver = l.driver;
  if (driver.Finished() || closed_) return false;
  SaveSettingsWhenSettled();
  if (Paused(driver)) {
    // Only events until the game has the window again; no frame, no game time.
    if constexpr (kBlockingLoop) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) Handle(e, driver);
    } else {
      CollectEvents(driver);
    }
    l.last = l.workEnd = Clock::now();
    return true;
  }
  // A stall a script asks for is a real one: the machine does nothing for that long. A page
  // cannot stop, so there it is time that passed without a frame.
  if (const double stall = driver.TakeScriptStall(); stall > 0.0) {
    if constexpr (kBlockingLoop) {
      std::this_thread::sleep_for(std::chrono::duration<double>(stall));
    } else {
      const auto gap = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stall));
      l.last -= gap;
      l.workEnd -= gap;
    }
  }
  // A page cannot sleep to its rate: it lets the browser's animation frames go by until the
  // next frame is due.
  if (!kBlockingLoop && l.pacing.paced() && Clock::now() < l.nextFrame) return true;
  const auto frameStart = Clock::now();
  const double elapsed = std::chrono::duration<double>(frameStart - l.last).count();
  l.last = frameStart;
  StepClock::Plan plan;
  if (l.screenshot) {
    plan.steps = 1;
  } else {
    const double idle = std::chrono::duration<double>(frameStart - l.workEnd).count();
    plan = l.clock.Advance(elapsed, idle);
    if (plan.stalled) driver.Stalled(idle);
  }
  CollectEvents(driver);
  const uint32_t frameTick = SDL_GetTicks();
  for (int i = 0; i < plan.steps && !driver.Finished() && !closed_; ++i) {
    const double before = l.screenshot ? 0.0 : l.clock.StepEndBeforeFrame(plan, i);
    l.stepEndTick = frameTick - static_cast<uint32_t>(std::lround(before * 1000.0));
    const double stepStart = std::chrono::duration<double>(frameStart - l.start).count() - before - StepClock::kStepSeconds;
    Time::realtimeSinceStartup = std::max(0.0, stepStart);
    // Without a timer thread, the delays that are due are posted before the step drains them.
    if constexpr (!Threads::kAvailable) Delay::Poll();
    driver.Step();
    blurFrameDue_ = false;
  }
  driver.Draw(plan.alpha);
  // What the GPU driver was asked for: the scene's calls and the UI's.
  RunReport::AddRenderedFrame(RenderStats::drawCalls + UiRenderer::Get().drawCalls(), RenderStats::triangles, RenderStats::cpuMs);
  context_->SwapBuffers();
  // The game asks for its rate once it has started.
  if (WantedFps() != l.fps) l.pacing = FramePacing(l.fps = WantedFps(), options_.frameJitter, options_.seed.value_or(0));
  if (l.pacing.paced()) {
    l.nextFrame = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(l.pacing.Next()));
    if (kBlockingLoop && Clock::now() < l.nextFrame) std::this_thread::sleep_until(l.nextFrame);
  }
  l.workEnd = Clock::now();
  if (frames_ > 0) RunReport::AddFrameInterval(elapsed * 1000.0);
  ++frames_;
#if defined(__EMSCRIPTEN__)
  BrowserPage::FrameDrawn(frames_, driver.stepsRun());
#endif
  return !driver.Finished() && !closed_;
}

std::string SdlApplication::End() {
  Loop& l = *loop_;
  FrameDriver& driver = l.driver;
  std::string reason = closed_ ? "window closed" : Application::quitRequested ? "quit" : "frames";
  if (l.screenshot) {
    // The swapped frame is gone; draw the final state once more and read it back.
    l.engine.System<RenderSystem>().Render();
    if (context_->device().WritePng(options_.screenshot, drawableW_, drawableH_)) {
      Log::Info("Screenshot written to " + options_.screenshot);
    } else {
      Application::Fail("the screenshot " + options_.screenshot + " could not be written");
    }
  }
  driver.Quit(reason);
  l.engine.SetEventPump(nullptr);
  UiRenderer::Get().ReleaseGpu();
  l.engine.System<RenderSystem>().SetOverlay(nullptr);

  auto& report = RunReport::Data();
  report["frames"] = driver.stepsRun();
  report["drawnFrames"] = driver.framesDrawn();
  report["stalls"] = driver.stalls();
  report["gameTime"] = Time::time;
  report["unscaledTime"] = Time::unscaledTime;
  report["exitReason"] = reason;
  report["headless"] = false;
  loop_.reset();
  return reason;
}

#if defined(__EMSCRIPTEN__)
void SdlApplication::Start(Engine& engine, std::optional<InputScript> script, std::function<void(const std::string&)> ended) {
  Begin(engine, std::move(script));
  ended_ = std::move(ended);
  // The browser calls a frame at each of its animation frames; 0 lets it choose the rate.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* app = static_cast<SdlApplication*>(self);
        if (app->Frame()) return;
        emscripten_cancel_main_loop();
        // The callback may end what owns this application: nothing of it is touched after.
        auto ended = std::move(app->ended_);
        ended(app->End());
      },
      this, 0, 0);
}
#else
std::string SdlApplication::Run(Engine& engine, std::optional<InputScript> script) {
  Begin(engine, std::move(script));
  while (Frame()) {
  }
  return End();
}
#endif
