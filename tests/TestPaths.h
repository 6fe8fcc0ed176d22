#pragma once
// The source tree and the build folder of the test programs, compiled in, so a test finds the
// game binary and the authored assets however ctest or a person starts it.
#include <string>

namespace TestPaths {
inline std::string BinaryDir() { return RUNAWAY_TEST_BINARY_DIR; }
inline std::string SourceDir() { return RUNAWAY_TEST_SOURCE_DIR; }
}  // namespace TestPaths
