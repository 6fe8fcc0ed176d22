/*
 * Defines the shared clock values and the application's state, which other code reads and writes
 * directly or through small setters. Reset returns the clock to its starting values and leaves the
 * Application state alone.
 */
#include "platform/core/Time.h"

#include <atomic>
#include <string>

float Time::deltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::timeScale = 1.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::realtimeSinceStartup = 0.0;
int Time::frameCount = 0;
bool Time::inFixedTimeStep = false;

// These values must match the initialisers above, or a reset clock would differ from a fresh one.
void Time::Reset() {
  deltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  unscaledDeltaTime = 0.0f;
  time = 0.0;
  unscaledTime = 0.0;
  realtimeSinceStartup = 0.0;
  frameCount = 0;
  inFixedTimeStep = false;
}

int Application::targetFrameRate = -1;
bool Application::runInBackground = false;
bool Application::quitRequested = false;
std::string Application::failure;

namespace {
// Atomic because timer threads read it while another thread may change it.
std::atomic<bool> g_playing{false};
std::string g_dataPath = ".";
}  // namespace

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  // Tested before plain __APPLE__, which iOS builds define too.
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::Quit() { quitRequested = true; }
void Application::Fail(const std::string& why) { failure = why; }
bool Application::isPlaying() { return g_playing.load(); }
void Application::SetPlaying(bool playing) { g_playing = playing; }
// The pointer leads into g_dataPath; a later SetPersistentDataPath may invalidate it, so copy the
// text to keep it.
const char* Application::persistentDataPath() { return g_dataPath.c_str(); }
void Application::SetPersistentDataPath(const char* path) { g_dataPath = path; }
