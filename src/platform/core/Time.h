#pragma once
// Frame and game time, set by the engine's frame loop.
#include <string>

class Time {
 public:
  /// Scaled seconds of this frame; inside FixedUpdate, the fixed step.
  static float deltaTime;
  /// The physics step [Units: s]. Fixed at 0.02.
  static float fixedDeltaTime;
  /// Multiplies game time [Limit: >= 0]. 0 pauses game time, frame routines waiting on
  /// game time, and the physics step; real time goes on.
  static float timeScale;
  /// Seconds of this frame before scaling.
  static float unscaledDeltaTime;
  /// Scaled seconds since start-up, at the start of this frame.
  static double time;
  /// Unscaled seconds since start-up, at the start of this frame.
  static double unscaledTime;
  /// Seconds since start-up on the application's clock (simulated in headless runs).
  static double realtimeSinceStartup;
  /// Frames begun since start-up.
  static int frameCount;
  /// True while FixedUpdate and physics callbacks run.
  static bool inFixedTimeStep;

  static void Reset();
};

/// The platform a build runs on; services pick their per-platform keys by it.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  /// The platform this build was compiled for.
  static RuntimePlatform platform();
  /// Frames per second the application aims for; -1 means the platform default.
  static int targetFrameRate;
  /// The game goes on while its window is not focused; when false it pauses.
  static bool runInBackground;
  /// Asks the application to finish after this frame (OnApplicationQuit is sent first).
  static void Quit();
  static bool quitRequested;
  /// Tells the application that the game cannot go on (its assets cannot be loaded), and why.
  /// A window keeps showing what the game shows of it; a headless run, which nobody watches,
  /// ends after this frame with `why` and a failure exit.
  static void Fail(const std::string& why);
  /// Why the game cannot go on; empty while it can.
  static std::string failure;
  /// True while the game runs; timer threads stop posting once it falls.
  static bool isPlaying();
  static void SetPlaying(bool playing);
  /// Where the game keeps its save data; set by the application at start-up.
  static const char* persistentDataPath();
  static void SetPersistentDataPath(const char* path);
};
