// Compiled in here alone: the folders differ from one clone to the next, and every other object
// of the tests stays the same for the compiler cache.
#include "TestPaths.h"

namespace TestPaths {
std::string BinaryDir() { return RUNAWAY_TEST_BINARY_DIR; }
std::string SourceDir() { return RUNAWAY_TEST_SOURCE_DIR; }
}  // namespace TestPaths
