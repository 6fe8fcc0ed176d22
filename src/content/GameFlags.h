#pragma once
// The game's own flags, added to the engine's command line: the autoplay bot (or the
// human-like player), a chosen
// layout and the layout capture.
#include <string>

class CommandLine;

struct GameFlags {
  bool autoplay = false;   ///< the bot plays
  bool human = false;      ///< with autoplay: the human-like player, not the careful bot
  float reaction = 0.25f;  ///< [Units: s] [Range: 0..2] the human-like player's reaction time
  int levels = -1;         ///< [Limit: > 0] levels the bot plays, -1 for no limit
  int layout = -1;         ///< [Limit: below the layouts found] the layout every level plays, -1 for the queue
  std::string capture;     ///< arrangement file captured instead of a run
  std::string captureOut;  ///< layout file the capture writes

  /// Adds the flags and their checks; their values land in this object, which must outlive
  /// the parse. `layoutsDir` is where the layouts are looked for.
  void AddTo(CommandLine& flags, const std::string& layoutsDir);

  /// The layouts in `layoutsDir`: layout_00.json, layout_01.json... up to the first missing.
  static int LayoutsFound(const std::string& layoutsDir);

 private:
  bool reactionGiven_ = false;
};
