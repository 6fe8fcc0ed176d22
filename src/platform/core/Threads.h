#pragma once
// Whether this build can start threads. A browser page has them only when it is cross-origin
// isolated, which the game does not ask of its host: there, the work a thread would do in the
// background (timers, the event log's writes, the remote configuration's read) runs on the
// main thread, between frames.
namespace Threads {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif
}  // namespace Threads
