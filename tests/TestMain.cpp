// The entry point of every test program: windows and sound go to SDL's offscreen and dummy
// drivers unless the caller chose others, so a test run never opens a window or plays sound.
// Mesa's software rasteriser draws on the calling thread and keeps no shader cache thread:
// LeakSanitizer's exit-time check stops every thread, and a driver thread winding down at that
// moment crashed it now and then.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// Mesa's driver libraries, loaded with dlopen, use dynamic TLS; this GCC's sanitizer runtime
// misreads their slots when it tracks __tls_get_addr and its exit-time leak check then crashes
// on a bogus address. Without the tracking, only the dynamic TLS of those libraries goes unscanned
// (none of our memory is held there).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("LP_NUM_THREADS", "0", 0);
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
