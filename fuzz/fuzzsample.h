// The sample game the text import is fuzzed against, and whose export files seed it.
#pragma once

#include "tools/samplegame.h"

inline constexpr SampleOptions fuzzSample{7, 12, true};
