// An authoring arrangement captured into a layout with the game's own tunings: refused with a
// message, or captured into a layout the level queue accepts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "content/LayoutCapture.h"
#include "flow/AgentObjectDataFile.h"
#include "flow/LayoutFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMuted(true);
  return FuzzFile::Tunings() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto layout = LayoutCapture(*FuzzFile::Tunings()).Capture(FuzzFile::Write("arrangement.json", data, size), error);
  if (!layout) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = (FuzzFile::Folder() / "layout.json").string();
  if (!LayoutFile::Write(written, *layout, error) || !LayoutFile::Read(written, *FuzzFile::Tunings(), error)) std::abort();
  return 0;
}
