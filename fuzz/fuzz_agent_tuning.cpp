// A chaser tuning file: refused with a message or read whole, and what was read is written and
// read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "flow/AgentObjectDataFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMuted(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto tuning = AgentObjectDataFile::Read(FuzzFile::Write("tuning.json", data, size), error);
  if (!tuning) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string again = (FuzzFile::Folder() / "again.json").string();
  if (!AgentObjectDataFile::Write(again, *tuning, error)) std::abort();
  auto reread = AgentObjectDataFile::Read(again, error);
  if (!reread || AgentObjectDataFile::ToJson(*reread) != AgentObjectDataFile::ToJson(*tuning)) std::abort();
  return 0;
}
