// The program's folder: where Data.set, its backup and the column settings are looked for.
#pragma once

#include "vLib/vstring.h"

// The folder of the running executable, with a trailing separator, unless a game folder
// was set; then that folder, made absolute, with a trailing separator.
vString programDirectory();
// Lets folder stand for the program's folder from now on (an empty one restores the default).
void setProgramDirectory(const char* folder);
