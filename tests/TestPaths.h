#pragma once
// The source tree and the build folder of the test programs, so a test finds the game binary and
// the authored assets however ctest or a person starts it.
#include <string>

namespace TestPaths {
std::string BinaryDir();
std::string SourceDir();
}  // namespace TestPaths
