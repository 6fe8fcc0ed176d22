#include "platform/app/Launcher.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/app/BrowserPage.h"
#include "platform/app/ErrorBox.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/LogFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/app/ReplayFile.h"
#include "platform/app/RunRecorder.h"
#include "platform/app/RunReport.h"
#include "platform/app/SdlApplication.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/FileKind.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/TextFile.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SaveLock.h"

namespace {
// Window sizes and places the settings may hold [Units: px].
constexpr float kMinWindow = 200.0f, kMaxWindow = 16384.0f;
constexpr float kNoPlace = -1e9f;
// The save store's file in the data folder.
constexpr const char* kSaveFile = "runaway.db";
// How long a replay plays on past its recorded result before it counts as one that went
// otherwise [Units: steps of 1/60 s].
constexpr long long kReplayGrace = 600;
// More than any replay the game writes [Units: bytes].
constexpr size_t kReplayBytes = 16u << 20;
// Desktops scale the window's icon to their title bars and task lists [Units: px].
constexpr int kWindowIconSize = 64;

// A folder made for one run and removed with everything in it when the run ends.
struct TemporaryFolder {
  std::string path;
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// What a run holds from its start to its end. In a browser it outlives Main, which returns to
// the page while the frames go on; it is let go in reverse: the engine, the window, the log,
// the lock, the temporary folder.
struct Session {
  AppOptions options;
  std::optional<InputScript> script;
  TemporaryFolder temporary;
  std::unique_ptr<SaveLock> saveLock;
  std::unique_ptr<LogFile> logFile;
  std::unique_ptr<SdlApplication> window;
  std::unique_ptr<Engine> engine;

  /// Ends the run: the engine, then the store and the settings, then the report; the exit code.
  int Finish() {
    engine.reset();
    PlayerPrefs::Close();
    Settings::Save();
    const std::string desync = RunRecorder::Desync();
    if (!desync.empty()) {
      RunReport::Data()["desync"] = desync;
      Log::Error(desync + (RunRecorder::DesyncIsABug() ? ". This is a bug of the game: the run, to attach to the report:\n" + RunRecorder::Replay().Text() : "."));
    }
    RunRecorder::Reset();
    if (!options.report.empty() && !RunReport::Write(options.report)) return 1;
    return Application::failure.empty() && desync.empty() ? 0 : 1;
  }
};

// Copies the newest replay of the data folder to the file the player named.
int ExportReplay(const AppOptions& options) {
  const std::string save = Launcher::SaveFilePath(options);
  const std::string folder = RunRecorder::Folder(std::filesystem::path(save).parent_path().string());
  const std::string newest = save.empty() ? std::string() : RunRecorder::Newest(folder);
  if (newest.empty()) {
    std::cerr << "runaway: no run has been recorded in " << folder << " yet\n";
    return 1;
  }
  std::string text, error;
  if (!TextFile::Read(newest, kReplayBytes, text, error) || !AtomicFile::Replace(options.exportReplay, text, error)) {
    std::cerr << "runaway: " << error << "\n";
    return 1;
  }
  std::cout << "runaway: wrote the run of " << newest << " to " << options.exportReplay << "\n";
  return 0;
}
}  // namespace

std::string Launcher::SaveFilePath(const AppOptions& options) {
  namespace fs = std::filesystem;
  fs::path base;
  if (!options.dataDir.empty()) {
    return (fs::path(options.dataDir) / kSaveFile).string();
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local/share";
  } else {
    return {};
  }
  // Earlier versions kept the save in "Runaway": a player who has one goes on with it there
  // rather than starting afresh beside it.
  std::error_code ec;
  const fs::path folder = base / "runaway", earlier = base / "Runaway";
  if (!fs::exists(folder, ec) && fs::is_regular_file(earlier / kSaveFile, ec)) return (earlier / kSaveFile).string();
  return (folder / kSaveFile).string();
}

std::string Launcher::StateFolder() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "runaway").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/state/runaway").string();
  return {};
}

std::string Launcher::DataFolderProblem(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "it is a file, not a folder";
  if (!AtomicFile::MakeFolders(folder, ec)) return "it cannot be created (" + ec.message() + ")";
  // Permission bits do not tell (root passes them, a read-only mount does not show in them):
  // only a file actually made there does.
  std::string probe = (fs::path(folder) / ".runaway-probe-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0) return std::string("nothing can be written in it (") + std::strerror(errno) + ")";
  close(fd);
  fs::remove(probe, ec);
  return {};
}

int Launcher::Refuse(int code, const std::string& what, const std::string& todo, const AppOptions& options) {
  std::cerr << "runaway: " << what << "\n";
  // A player who started the game from the desktop's menu has no terminal to read that in. An
  // offscreen driver has nobody looking.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && std::string(driver) == "offscreen";
#if defined(__EMSCRIPTEN__)
  const bool display = true;  // the page itself
#else
  const bool display = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) || (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
#endif
  std::string text = what + ".\n\n" + todo;
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (!options.headless && !offscreen && display && !ErrorBox::Show(text)) {
    std::cerr << "runaway: no message box could be shown either\n";
  }
  return code;
}

void Launcher::ApplySettings(AppOptions& options) {
  options.volume = Settings::GetFloat("audio.volume", options.volume, 0.0f, 1.0f);
  options.muted = Settings::GetBool("audio.mute", options.muted);
  // A flag asks for this run alone; the settings keep what the player left.
  options.fullscreen = options.fullscreen || Settings::GetBool("window.fullscreen", false);
  options.pauseOnBlur = options.pauseOnBlur && Settings::GetBool("window.pauseOnBlur", true);
  // 0 leaves the pace to the display.
  if (options.fps == 0) options.fps = static_cast<int>(Settings::GetFloat("window.fps", 0.0f, 0.0f, 1000.0f));
  if (options.windowWidth <= 0) {
    options.windowWidth = static_cast<int>(Settings::GetFloat("window.width", 0.0f, kMinWindow, kMaxWindow));
    options.windowHeight = options.windowWidth > 0 ? static_cast<int>(Settings::GetFloat("window.height", 0.0f, kMinWindow, kMaxWindow)) : 0;
    if (options.windowHeight <= 0) options.windowWidth = 0;
  }
  const float x = Settings::GetFloat("window.x", kNoPlace, -kMaxWindow, kMaxWindow);
  const float y = Settings::GetFloat("window.y", kNoPlace, -kMaxWindow, kMaxWindow);
  if (x != kNoPlace && y != kNoPlace) {
    options.windowX = static_cast<int>(x);
    options.windowY = static_cast<int>(y);
  }
}

int Launcher::Main(int argc, char** argv, const GameContent& content, const std::string& version) {
  bool started = false;
  const int code = Launch(argc, argv, content, version, started);
#if defined(__EMSCRIPTEN__)
  // A page whose game never started (a bad flag, the store open in another tab) ends here, so
  // that it can say so.
  if (!started) BrowserPage::Ended(code);
#endif
  return code;
}

int Launcher::Launch(int argc, char** argv, const GameContent& content, const std::string& version, [[maybe_unused]] bool& started) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  CommandLine flags;
  if (content.addFlags) content.addFlags(flags);
  auto parsed = flags.Parse(args, error);
  if (!parsed) {
    std::cerr << "runaway: " << error << "\n";
    return 2;
  }
  std::optional<ReplayFile> replay;
  if (const std::string replayPath = parsed->replay; !replayPath.empty()) {
    replay = ReplayFile::Load(replayPath, version, error);
    if (!replay) {
      std::cerr << "runaway: " << error << "\n";
      return 2;
    }
    // The run's own flags come last: they shaped the run, and the command line cannot undo them.
    std::vector<std::string> withRun = args;
    for (size_t start = 0, end = 0; start < replay->flags.size(); start = end + 1) {
      end = std::min(replay->flags.find(' ', start), replay->flags.size());
      if (end > start) withRun.push_back(replay->flags.substr(start, end - start));
    }
    CommandLine again;
    if (content.addFlags) content.addFlags(again);
    parsed = again.Parse(withRun, error);
    if (!parsed) {
      std::cerr << "runaway: " << replayPath << ": the run's flags: " << error << "\n";
      return 2;
    }
    if (content.playsItself && content.playsItself()) {
      std::cerr << "runaway: --replay brings its own player: it cannot go with one of the game's (--autoplay)\n";
      return 2;
    }
  }
  AppOptions options = *parsed;
  Log::SetPrintLevel(options.quiet ? LogLevel::Error : options.logLevel);
  // Files the run writes must be plain files: a FIFO or a device would be blocked on or
  // replaced, a link would be written through.
  for (const auto& [flag, path] : {std::pair<const char*, const std::string&>{"--report", options.report}, {"--screenshot", options.screenshot},
                                   {"--audio-out", options.audioOut}, {"--export-replay", options.exportReplay}}) {
    if (std::string why = path.empty() ? "" : FileKind::NotAnOutput(path); !why.empty()) {
      std::cerr << "runaway: " << flag << " " << path << ": " << why << "\n";
      return 2;
    }
  }
  if (options.help) {
    std::cout << "Runaway " << version << ", a one-finger runner.\n\n" << flags.Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "runaway " << version << "\n";
    return 0;
  }
  if (content.beforeStart) {
    if (int code = content.beforeStart(options); code >= 0) return code;
  }

  if (!options.exportReplay.empty()) return ExportReplay(options);

  auto session = std::make_unique<Session>();
  std::optional<InputScript>& script = session->script;
  if (!options.script.empty()) {
    script = InputScript::Load(options.script, error);
    if (!script) {
      std::cerr << "runaway: " << error << "\n";
      return 2;
    }
    options.scripted = true;
  }
  if (replay) {
    script = replay->script;
    options.scripted = replay->scripted;
    options.seed = replay->seed;
    // The run's positions are pixels of its screen.
    Screen::SetSize(replay->screenWidth, replay->screenHeight);
    if (!options.windowSizeByFlag) {
      options.windowWidth = replay->screenWidth;
      options.windowHeight = replay->screenHeight;
    }
    // A run that goes otherwise may never end: a few seconds past its result it has not.
    if (options.frames < 0) options.frames = static_cast<int>(std::min<long long>(replay->result.frame + kReplayGrace, 100000000));
    RunRecorder::Expect(*replay, options.replay);
  }

  // A scripted run or a trial run of the game leaves the player's save and settings alone.
  const bool trial = script || (content.trialRun && content.trialRun());
  // The player's own game keeps its log in the state folder; a run given a folder, or a
  // temporary one, keeps everything there.
  const bool ownFolders = options.dataDir.empty() && !trial;
  if (options.dataDir.empty() && trial) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "runaway-run-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
      std::cerr << "runaway: cannot make a temporary data folder (give one with --data-dir)\n";
      return 1;
    }
    session->temporary.path = options.dataDir = pattern;
  }

  // Such a run reads only a settings file it is given, and writes none.
  if (!options.settings.empty() || !trial) Settings::Load(options.settings.empty() ? Settings::DefaultFile() : options.settings, !trial);
  else Settings::Reset();
  ApplySettings(options);
  Application::runInBackground = !options.pauseOnBlur;

  // A recording is rendered, not played: it needs no window and no device.
  if (!options.audioOut.empty()) options.headless = true;
  std::unique_ptr<SdlApplication>& window = session->window;
  if (!options.headless) {
    const bool display = SdlApplication::DisplayAvailable();
    std::string why = "no display found (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen)";
    if (display && !(window = SdlApplication::Open(options, error))) why = "no window: " + error;
    // Without a window a run must still have a player or an end, or it would wait for ever.
    const bool playable = script || options.frames > 0 || (content.playsItself && content.playsItself());
    // A run asked for a frame or for GLES would do neither without a window.
    const char* needsWindow = !options.screenshot.empty() ? "--screenshot" : options.gles ? "--gles" : nullptr;
    if (!window && needsWindow) {
      std::cerr << "runaway: " << why << ", and " << needsWindow << " needs a window\n";
      return display ? 1 : 2;
    }
    if (!window && !playable && display) {
      return Refuse(1, "the game's window cannot be opened (" + error + ")",
                    "Runaway needs OpenGL 3.3 or OpenGL ES 3.0: install or update the graphics driver (on Debian or Ubuntu: "
                    "sudo apt install libgl1-mesa-dri), then start the game again.",
                    options);
    }
    if (!window && !playable) {
      std::cerr << "runaway: " << why << ", so nobody can play. To run without a window give --headless with\n"
                << "--frames N, --script FILE or --autoplay (runaway --help lists them).\n";
      return 2;
    }
    if (!window) std::cerr << "runaway: " << why << "; running headless\n";
    if (window && content.paintIcon) window->SetIcon(content.paintIcon(kWindowIconSize), kWindowIconSize);
    options.headless = !window;
  }

  const uint32_t seed = options.seed.value_or(static_cast<uint32_t>(std::random_device{}()));
  Random::InitState(seed);
  const std::string savePath = SaveFilePath(options);
  const std::string logFolder = ownFolders ? StateFolder() : std::filesystem::path(savePath).parent_path().string();
  if (savePath.empty() || logFolder.empty()) {
    // Without a home there is no place of the player's own: the current folder is no better a
    // guess than any other.
    return Refuse(1, "neither HOME nor XDG_DATA_HOME and XDG_STATE_HOME are set, so there is no folder for the save and the log;\ngive one with --data-dir DIR",
                  "Start the game from a desktop session, or with --data-dir DIR.", options);
  }
  const std::string dataFolder = std::filesystem::path(savePath).parent_path().string();
  for (const std::string& folder : {dataFolder, logFolder}) {
    if (std::string problem = DataFolderProblem(folder); !problem.empty()) {
      return Refuse(1, "the " + std::string(folder == dataFolder ? "data" : "log") + " folder " + folder + " cannot be used: " + problem + "; give another with --data-dir DIR",
                    "Free some room on the disk or mend the folder's permissions, then start the game again.", options);
    }
  }
  // Before the log, which a second game would otherwise rotate away under the first one.
  if (std::string message; SaveLock::Acquire(savePath, session->saveLock, message) != SaveLock::Result::Taken) {
#if defined(__EMSCRIPTEN__)
    return Refuse(1, message, "Close the game's other tab, then reload this page.", options);
#else
    return Refuse(1, message + "; close it first, or give another data folder with --data-dir DIR",
                  "Close the other Runaway window, then start the game again.", options);
#endif
  }
  const std::string logPath = (std::filesystem::path(logFolder) / "runaway.log").string();
  session->logFile = std::make_unique<LogFile>(logPath, options.logLevel);
  // Where the player could not guess it (no home), the game says where it keeps their data.
  const bool homeless = !std::getenv("HOME") || !*std::getenv("HOME");
  Log::Write(homeless ? LogLevel::Info : LogLevel::Debug, "The save is " + savePath + "; the log is " + logPath + ".");
  if (!trial && options.settings.empty() && Settings::DefaultFile().empty()) {
    Log::Warning("Neither XDG_CONFIG_HOME nor HOME is set: the settings are the defaults this run and are not kept (--settings FILE names a file).");
  }
  Application::SetPersistentDataPath(dataFolder.c_str());
  if (!replay) {
    ReplayFile header;
    header.version = version;
    header.seed = seed;
    header.flags = content.runFlags ? content.runFlags() : "";
    header.scripted = options.scripted;
    std::error_code ec;
    header.freshStore = !std::filesystem::exists(savePath, ec);
    header.screenWidth = Screen::width();
    header.screenHeight = Screen::height();
    RunRecorder::Record(header, RunRecorder::Folder(dataFolder));
  }
  PlayerPrefs::Open(savePath);

  if (content.registerScenes) content.registerScenes();
  if (content.beforeBoot) {
    int code = content.beforeBoot(options);
    if (code >= 0) {
      PlayerPrefs::Close();
      return code;
    }
  }

  RunReport::Reset();
  session->engine = std::make_unique<Engine>();
  Engine& engine = *session->engine;
  // Sound only where someone hears it: the window, or the recording a headless run makes.
  if (window || !options.audioOut.empty()) {
    AudioSystem& audio = engine.System<AudioSystem>();
    audio.SetVolume(options.volume);
    audio.SetMuted(options.muted);
    if (window) audio.StartDevice();
  }
  if (!SceneManager::LoadScene(0)) {
    PlayerPrefs::Close();
    return Refuse(1, "the main scene is missing", "The installation is damaged: install the game again.", options);
  }
  session->options = options;
#if defined(__EMSCRIPTEN__)
  // The page goes on drawing frames after Main returns; the session ends with the run.
  SdlApplication& page = *window;
  page.Start(engine, std::move(script), [session = session.release()](const std::string&) {
    const int code = session->Finish();
    delete session;
    BrowserPage::Ended(code);
  });
  started = true;
  return 0;
#else
  window ? window->Run(engine, std::move(script)) : HeadlessApplication(options).Run(engine, std::move(script));
  return session->Finish();
#endif
}
