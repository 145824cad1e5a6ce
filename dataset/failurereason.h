// failureReason: the one-line text a failed file operation of the data layer reports.
#pragma once

#include "vLib/vstring.h"

// "<file>: <what>: <system reason>"; without the last part when systemError is 0. Something
// that is not a regular file is said to be just that: "<file>: is not a regular file".
vString failureReason(const char* file, const char* what, int systemError);
