#pragma once
// Runs the game in an SDL window with an OpenGL context: frames at the display's rate (vsync,
// else the target frame rate, or --fps), each running the simulation steps its time holds and
// drawing between the last two; mouse, touch, keys and game controllers (plugged in and out at
// any time) into Input, each event in the step it fell in; focus, pause and stalls into the game, F11 full screen, and a screenshot of the last frame on
// request. While the window is unfocused the game runs one more frame (to show that it paused)
// and then no frames (events still flow) unless pauseOnBlur is off. Where the player moves and
// sizes the window, and full screen, go to the settings.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/input/InputScript.h"

class Engine;
class FrameDriver;
class GlContext;
union SDL_Event;
struct _SDL_GameController;

class SdlApplication {
 public:
  /// True when a window can be opened: a display is set, or SDL_VIDEODRIVER is offscreen.
  static bool DisplayAvailable();
  /// Opens the window; nullptr with `error` set when there is no display or no GL.
  static std::unique_ptr<SdlApplication> Open(const AppOptions& options, std::string& error);
  ~SdlApplication();
  /// Shows `rgba` (size × size RGBA8, the top row first) as the window's icon.
  void SetIcon(const std::vector<uint8_t>& rgba, int size);

#if defined(__EMSCRIPTEN__)
  /// Starts the frame loop on the browser's animation frames and returns at once; at the frame
  /// limit, a quit or the page closing the run report is filled and `ended` hears the exit reason.
  void Start(Engine& engine, std::optional<InputScript> script, std::function<void(const std::string&)> ended);
#else
  /// Runs until the frame limit, a quit or the window closing; fills the run report.
  /// Returns the exit reason.
  std::string Run(Engine& engine, std::optional<InputScript> script);
#endif

 private:
  struct Loop;
  /// A desktop loop waits for events and paces itself; a page's loop must return to the browser.
#if defined(__EMSCRIPTEN__)
  static constexpr bool kBlockingLoop = false;
#else
  static constexpr bool kBlockingLoop = true;
#endif
  /// A page takes the first finger alone; a desktop's touch screen passes every touch on.
  static constexpr bool kFirstFingerOnly = !kBlockingLoop;
  SdlApplication(const AppOptions& options, std::unique_ptr<GlContext> context);
  void Begin(Engine& engine, std::optional<InputScript> script);
  /// One frame: the steps its time holds, then the picture; false once the run is over.
  bool Frame();
  /// Ends the run: the screenshot, OnApplicationQuit and the report. Returns the exit reason.
  std::string End();
  int WantedFps() const;
  static bool IsInput(const SDL_Event& e);
  /// Handles what happened to the window, and keeps input for the step it belongs to.
  void CollectEvents(FrameDriver& driver);
  /// Handles the input kept that came in by `tick` [Units: ms of SDL_GetTicks].
  void PumpInputUntil(uint32_t tick, FrameDriver& driver);
  void Handle(const SDL_Event& e, FrameDriver& driver);
  void UpdateScreenSize();
  /// Window points to framebuffer pixels with the origin at the bottom left.
  void ToPixels(float wx, float wy, float& px, float& py) const;
  int FingerId(long long sdlFinger);
  bool Paused(const FrameDriver& driver) const;
  /// The window's place and size into the settings, written once it has stood still a while.
  void NoteWindowPlace();
  void SaveSettingsWhenSettled();
  void OpenController(int joystickIndex);
  void CloseController(int instanceId);

  AppOptions options_;
  std::unique_ptr<GlContext> context_;
  std::map<long long, int> fingers_;
  bool ownsSdl_ = false;  // SDL was started here, not by the embedding program
  bool controllersUp_ = false;
  bool closed_ = false;
  bool minimized_ = false;
  /// A frame is still due since focus went, so the paused picture shows.
  bool blurFrameDue_ = false;
  /// When the window last moved or changed size [Units: ms of SDL_GetTicks]; 0 when settled.
  uint32_t placeChangedAt_ = 0;
  /// Where the window opened (x, y, width, height), and whether the player has moved or sized it since.
  int opened_[4] = {0, 0, 0, 0};
  bool placeChosen_ = false;
  /// Open game controllers by joystick instance id.
  std::map<int, _SDL_GameController*> controllers_;
  int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
  /// Input not yet handed to a step, oldest first.
  std::vector<SDL_Event> pendingInput_;
  /// Frames drawn so far.
  int frames_ = 0;
  std::unique_ptr<Loop> loop_;
  std::function<void(const std::string&)> ended_;
};
