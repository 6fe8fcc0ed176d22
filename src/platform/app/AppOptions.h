#pragma once
// What the command line asks of the engine; the game's own flags are kept by the game.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"

struct AppOptions {
  bool help = false;
  bool version = false;
  std::string dataDir;       ///< empty: the platform's pref path
  bool headless = false;     ///< no window; also chosen when no display is found
  int frames = -1;           ///< [Limit: > 0] simulation steps to run, -1 until the game quits
  int fps = 0;               ///< [Limit: 0..1000] frames drawn a second at most; 0: the display's rate
  float frameJitter = 0.0f;  ///< [Limit: 0..0.9] frame times vary by up to this share, from the seed
  std::string script;        ///< input script file
  std::string replay;        ///< replay file to play
  std::string exportReplay;  ///< where to write the last recorded run
  bool scripted = false;     ///< input comes from a script (or a replay of a scripted run)
  std::optional<uint32_t> seed;
  std::string screenshot;    ///< PNG written at the end (window builds)
  std::string report;        ///< JSON summary written at the end
  std::string audioOut;      ///< WAV of the mixer's output, rendered without a device (headless)
  std::string settings;      ///< settings file instead of the default one
  float volume = 1.0f;       ///< [Limit: 0..1] the sound's master volume, as the player's settings give it
  bool muted = false;        ///< the sound starts muted, as the player's settings give it
  bool fullscreen = false;
  bool gles = false;         ///< render through OpenGL ES 3.0 instead of desktop OpenGL 3.3
  int windowWidth = 0;       ///< [Units: px] 0: as large as fits the screen, up to 540 x 960
  int windowHeight = 0;      ///< [Units: px]
  bool windowSizeByFlag = false;  ///< the size is the --window flag's, taken as it is
  std::optional<int> windowX;  ///< [Units: px] where the window was left; centred when unknown
  std::optional<int> windowY;
  bool pauseOnBlur = true;
  LogLevel logLevel = LogLevel::Info;  ///< what the log prints and its file keeps
  bool quiet = false;                  ///< only errors on stderr (the log file keeps logLevel)
};
