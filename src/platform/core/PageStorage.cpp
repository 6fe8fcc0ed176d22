#include "platform/core/PageStorage.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

// The page's script tells each change of what the browser does with the files
// (web/runaway-pre.js): an empty problem once it keeps them again.
extern "C" EMSCRIPTEN_KEEPALIVE void runaway_storage_changed(const char* problem) {
  if (!problem || !*problem) {
    Log::Info("The browser keeps the game's files again.");
  } else {
    Log::Warning(std::string("The browser does not keep the game's files (") + problem + "): progress lasts only while the page is open.");
  }
}

namespace PageStorage {

bool Persist(std::string& problem) {
  EM_ASM({ Module.runawayPersist(); });
  // What the page knows now: the refusal of its storage when it loaded, or of the last write.
  char text[512] = "";
  const int refused = EM_ASM_INT(
      {
        const p = Module.runawayStorageProblem;
        if (!p) return 0;
        stringToUTF8(String(p), $0, $1);
        return 1;
      },
      text, static_cast<int>(sizeof text));
  if (!refused) return true;
  problem = std::string("the browser's storage refused it (") + text + ")";
  return false;
}

bool OpenElsewhere() {
  return EM_ASM_INT({ return Module.runawayStoreInUse ? 1 : 0; }) != 0;
}

}  // namespace PageStorage
