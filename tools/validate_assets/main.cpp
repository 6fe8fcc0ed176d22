// Checks an assets folder the way the game reads it: every chaser tuning and every layout
// parses, every tuning a layout names exists, every per-kind trap parameter list matches its
// traps, and every layout stays within what a layout may ask (counts of each kind, every
// position inside the world). Lists every refused layout.
//
//   validate_assets <assets-folder>
#include <cstdio>
#include <string>

#include "flow/LayoutFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets-folder>\n", argv[0]);
    return 2;
  }
  std::string reported;
  int read = 0;
  for (const LayoutFile::Loaded& layout : LayoutFile::ReadEach(argv[1])) {
    if (layout.data) {
      ++read;
    } else if (layout.error != reported) {
      // Missing tunings refuse every layout with the same error: say it once.
      std::fprintf(stderr, "%s\n", layout.error.c_str());
      reported = layout.error;
    }
  }
  if (read != LayoutFile::kLayoutCount) return 1;
  std::printf("%d layouts OK\n", read);
  return 0;
}
