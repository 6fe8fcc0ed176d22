/*
 * Keeps one state for the whole process, which is off, recording or checking. Record or Expect
 * starts it afresh and turns the input recorder on or off. LevelEnded then counts each result and
 * either saves a replay of the input so far or compares the result with the one expected. Desync
 * is for after a checked run, when the comparison and the step reached are known.
 */
#include "platform/app/RunRecorder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"

namespace fs = std::filesystem;

namespace {
// Replays and Save count on these lengths, 4 for the prefix and 7 for the suffix, as plain
// numbers; change them together.
constexpr const char* kPrefix = "run-";
constexpr const char* kSuffix = ".replay";

struct State {
  enum class Mode { Off, Recording, Checking } mode = Mode::Off;
  ReplayFile replay;
  std::string where;  // the folder recorded to, or the replay checked
  // Counts each level's end since Record or Expect, whatever the mode, so the first result has
  // index 1.
  int results = 0;
  bool checked = false;
  std::string desync;
};
State& S() {
  static State s;
  return s;
}

// The replays in `folder`, oldest first: their names count up.
std::vector<fs::path> Replays(const std::string& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // More than 11 characters means at least one between prefix and suffix, so "run-.replay" is
    // passed over.
    if (name.rfind(kPrefix, 0) == 0 && name.size() > 11 && name.ends_with(kSuffix) && it->is_regular_file(ec)) out.push_back(it->path());
  }
  // Sorting as text gives the order of the numbers because Save pads them to eight digits:
  // run-00000009 comes before run-00000010.
  std::sort(out.begin(), out.end());
  return out;
}

void Save(const ReplayFile& replay, const std::string& folder) {
  std::vector<fs::path> kept = Replays(folder);
  long long next = 1;
  if (!kept.empty()) {
    const std::string last = kept.back().filename().string();
    // From "run-00000041.replay", 19 characters, this cuts the 8 after the prefix, reads 41 and
    // goes on with 42.
    next = std::atoll(last.substr(4, last.size() - 4 - 7).c_str()) + 1;
  }
  char name[48];
  std::snprintf(name, sizeof name, "%s%08lld%s", kPrefix, next, kSuffix);
  std::string error;
  // A failed write returns before the pruning below, so no older replay is given up for one that
  // was not kept.
  if (!AtomicFile::Write((fs::path(folder) / name).string(), replay.Text(), error)) {
    Log::Warning("The run was not kept as a replay: " + error);
    return;
  }
  kept.push_back(fs::path(folder) / name);
  std::error_code ec;
  // With 21 files and kKept at 20 only the first, the oldest, goes. Adding to `i` instead of
  // subtracting from the size keeps the unsigned sum from wrapping when there are fewer. A file
  // that cannot be removed is met again at the next save.
  for (size_t i = 0; i + RunRecorder::kKept < kept.size(); ++i) fs::remove(kept[i], ec);
}
}  // namespace

std::string RunRecorder::Folder(const std::string& dataFolder) { return (fs::path(dataFolder) / "replays").string(); }

std::string RunRecorder::Newest(const std::string& folder) {
  std::vector<fs::path> kept = Replays(folder);
  return kept.empty() ? std::string() : kept.back().string();
}

void RunRecorder::Record(const ReplayFile& header, const std::string& folder) {
  State& s = S();
  s = State{};
  s.mode = State::Mode::Recording;
  s.replay = header;
  s.where = folder;
  InputRecorder::Start();
}

void RunRecorder::Expect(const ReplayFile& replay, const std::string& source) {
  State& s = S();
  s = State{};
  s.mode = State::Mode::Checking;
  s.replay = replay;
  s.where = source;
  InputRecorder::Stop();
}

void RunRecorder::LevelEnded(const std::string& outcome, long long frame, const std::array<float, 3>& runnerAt) {
  State& s = S();
  const ReplayFile::Result played{++s.results, outcome, frame, runnerAt};
  if (s.mode == State::Mode::Recording && InputRecorder::full()) {
    Log::Info("This game has run too long for its runs to be kept as replays; the next start records them again.");
    // Stays off until the next Record or Expect.
    s.mode = State::Mode::Off;
  } else if (s.mode == State::Mode::Recording) {
    // Works on a copy, so the header in the state stays as Record got it for the next level.
    ReplayFile replay = s.replay;
    replay.result = played;
    replay.input = InputRecorder::ScriptText();
    Save(replay, s.where);
  } else if (s.mode == State::Mode::Checking && played.index == s.replay.result.index && !s.checked) {
    s.checked = true;
    // Every field must be equal, the runner's three floats exactly, without a tolerance.
    if (played == s.replay.result) {
      Log::Info("The replay played as recorded: result " + ReplayFile::Describe(played) + ".");
    } else {
      s.desync = "it recorded the result " + ReplayFile::Describe(s.replay.result) + " (index, result, step, runner's place) and played " + ReplayFile::Describe(played);
    }
    Application::Quit();
  }
}

std::string RunRecorder::Desync() {
  State& s = S();
  if (s.mode != State::Mode::Checking) return {};
  // Left before its recorded step (the window closed): nothing went otherwise yet.
  if (!s.checked && Time::frameCount < s.replay.result.frame) {
    Log::Info("The replay was left at step " + std::to_string(Time::frameCount) + " of " + std::to_string(s.replay.result.frame) + ".");
    return {};
  }
  // Reached without a comparison only at or past the recorded step: for a result at step 900,
  // leaving at 899 returned above, while 900 counts as a desync.
  if (!s.checked && s.desync.empty()) {
    s.desync = "it recorded the result " + ReplayFile::Describe(s.replay.result) + " and the run ended after " + std::to_string(s.results) +
               " results, by step " + std::to_string(Time::frameCount);
  }
  if (s.desync.empty()) return {};
  const std::string saved = s.replay.freshStore ? "" : " (its run started on a saved game, which a replay does not hold, so it did not start the same)";
  return "desync: the replay " + s.where + " did not play as recorded: " + s.desync + saved;
}

// The reference is to the shared state, so a later Record, Expect or Reset changes what it shows.
const ReplayFile& RunRecorder::Replay() { return S().replay; }

bool RunRecorder::DesyncIsABug() { return S().replay.freshStore; }

void RunRecorder::Reset() {
  S() = State{};
  InputRecorder::Stop();
}
