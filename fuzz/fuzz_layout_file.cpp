// A layout file as the level queue reads it, with the game's own chaser tunings: it is refused
// with a message or read whole, and a layout that was read is written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "flow/AgentObjectDataFile.h"
#include "flow/LayoutFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMuted(true);
  return FuzzFile::Tunings() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto layout = LayoutFile::Read(FuzzFile::Write("layout.json", data, size), *FuzzFile::Tunings(), error);
  if (!layout) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  const std::string again = (FuzzFile::Folder() / "again.json").string();
  if (!LayoutFile::Write(again, *layout, error)) std::abort();
  auto reread = LayoutFile::Read(again, *FuzzFile::Tunings(), error);
  if (!reread || LayoutFile::ToJson(*reread) != LayoutFile::ToJson(*layout)) std::abort();
  return 0;
}
