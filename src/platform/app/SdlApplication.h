#pragma once
// Runs the game in an SDL window with an OpenGL context: real frame times, vsync and the target
// frame rate, mouse, touch and keys into Input, focus and pause into the game, F11 full screen,
// and a screenshot of the last frame on request. While the window is unfocused the game stops
// running frames (events still flow) unless pauseOnBlur is off.
#include <cstdint>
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

class SdlApplication {
 public:
  /// True when a window can be opened: a display is set, or SDL_VIDEODRIVER is offscreen.
  static bool DisplayAvailable();
  /// Opens the window; nullptr with `error` set when there is no display or no GL.
  static std::unique_ptr<SdlApplication> Open(const AppOptions& options, std::string& error);
  ~SdlApplication();
  /// Shows `rgba` (size × size RGBA8, the top row first) as the window's icon.
  void SetIcon(const std::vector<uint8_t>& rgba, int size);

  /// Runs until the frame limit, a quit or the window closing; fills the run report.
  /// Returns the exit reason.
  std::string Run(Engine& engine, std::optional<InputScript> script);

 private:
  SdlApplication(const AppOptions& options, std::unique_ptr<GlContext> context);
  void PumpEvents(FrameDriver& driver);
  void Handle(const SDL_Event& e, FrameDriver& driver);
  void UpdateScreenSize();
  /// Window points to framebuffer pixels with the origin at the bottom left.
  void ToPixels(float wx, float wy, float& px, float& py) const;
  int FingerId(long long sdlFinger);
  bool Paused(const FrameDriver& driver) const;

  AppOptions options_;
  std::unique_ptr<GlContext> context_;
  std::map<long long, int> fingers_;
  bool ownsSdl_ = false;  // SDL was started here, not by the embedding program
  bool closed_ = false;
  bool minimized_ = false;
  int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
};
