#pragma once
// The browser's persistent storage under the page's files. A page's files live in memory; the
// browser keeps them (IndexedDB) only when they are written through, which happens in the
// background after every commit of the store and every save of the settings. Outside a browser
// every file is on a disk already, and these calls are no-ops.
#include <string>

namespace PageStorage {
#if defined(__EMSCRIPTEN__)
/// Starts writing the page's files through to the browser's storage. False, with `problem`
/// set, while the browser refuses to keep them (private mode, quota, storage blocked): what
/// was written lives only as long as the page.
bool Persist(std::string& problem);
/// True when another tab of the game holds the store.
bool OpenElsewhere();
#else
inline bool Persist(std::string&) { return true; }
inline bool OpenElsewhere() { return false; }
#endif
}  // namespace PageStorage
