// An input script: refused with "FILE:LINE: what", or parsed into events in time order that
// the game can replay.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.txt", error);
  if (!script) {
    if (error.rfind("fuzzed.txt:", 0) != 0) std::abort();
    return 0;
  }
  double last = 0.0;
  for (const auto& e : script->events()) {
    if (!(e.time >= last)) std::abort();
    last = e.time;
  }
  (void)script->TakeDue(last);
  if (!script->finished()) std::abort();
  return 0;
}
