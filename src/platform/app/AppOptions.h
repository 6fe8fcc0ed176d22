#pragma once
// What the command line asks of the game.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  bool help = false;
  bool version = false;
  std::string dataDir;       ///< empty: the platform's pref path
  bool headless = false;     ///< no window; also chosen when no display is found
  int frames = -1;           ///< [Limit: > 0] frames to run, -1 until the game quits
  bool autoplay = false;     ///< the bot plays
  int levels = -1;           ///< [Limit: > 0] levels the bot plays, -1 for no limit
  int layout = -1;           ///< [Limit: 0..29] the layout every level plays, -1 for the queue
  std::string script;        ///< input script file
  std::optional<uint32_t> seed;
  std::string screenshot;    ///< PNG written at the end (window builds)
  std::string report;        ///< JSON summary written at the end
  std::string capture;       ///< arrangement file captured instead of a run
  std::string captureOut;    ///< layout file the capture writes
  bool fullscreen = false;
  int windowWidth = 540;     ///< [Units: px]
  int windowHeight = 960;    ///< [Units: px]
  bool pauseOnBlur = true;
};
