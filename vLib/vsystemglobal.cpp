// The library's one scratch directory. This file is linked into every program that links
// the library even though nothing refers to it, so the instance is built before main.
#include "vLib/vsystem.h"

namespace {
vProcessTempDir processTempDirectory;
}
