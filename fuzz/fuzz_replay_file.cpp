// A replay file: refused with "FILE: what" or "FILE:LINE: what", or read into one whose text
// reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/ReplayFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string version = "0.1.0 (commit fuzz)";
  std::string error;
  auto replay = ReplayFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.replay", version, error);
  if (!replay) {
    if (error.rfind("fuzzed.replay:", 0) != 0) std::abort();
    return 0;
  }
  auto again = ReplayFile::Parse(replay->Text(), "fuzzed.replay", version, error);
  if (!again || again->Text() != replay->Text()) std::abort();
  return 0;
}
