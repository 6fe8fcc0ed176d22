#pragma once
// Records every level run as a replay, written beside the store when the level ends, the last
// kKept of them kept; or, while a replay plays, checks that its run ends as recorded.
#include <array>
#include <string>

#include "platform/app/ReplayFile.h"

class RunRecorder {
 public:
  static constexpr int kKept = 20;
  /// Where the replays are kept in the data folder.
  static std::string Folder(const std::string& dataFolder);
  /// The newest replay in `folder`; empty when there is none.
  static std::string Newest(const std::string& folder);

  /// Records from now on: `header` holds what started the game (its result is filled in at each
  /// level's end), the files go to `folder`.
  static void Record(const ReplayFile& header, const std::string& folder);
  /// Plays `replay` back: the run must end as it records, named `source` in the messages.
  static void Expect(const ReplayFile& replay, const std::string& source);
  /// A level has ended: recorded, or checked (the game then quits).
  static void LevelEnded(const std::string& outcome, long long frame, const std::array<float, 3>& runnerAt);
  /// For a replay that has played: what went otherwise than it records, or empty. A run that
  /// went past its recorded step without its result is one; one left before that step is not.
  static std::string Desync();
  /// The replay being played (or the header being recorded).
  static const ReplayFile& Replay();
  /// False when the replayed run started on a saved game: it could not start the same.
  static bool DesyncIsABug();
  static void Reset();
};
