// failureReason: the one-line text a failed file operation of the data layer reports.
#pragma once

#include "vLib/vstring.h"

// "<file>: <what>: <system reason>"; without the last part when systemError is 0. An error
// that says what the file is stands in place of what failed: "<file>: is not a regular file",
// "<file>: is in use by another program".
vString failureReason(const char* file, const char* what, int systemError);
