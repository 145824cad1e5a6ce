// restoreFile: puts the data file's backup back in its place, atomically.
#pragma once

#include "vobject.h"

// Copies backupFilePath() over dataFilePath() through a temporary file beside the data file
// that is synced and renamed over it. On any failure the data file is untouched, false is
// returned and status holds "<file>: <what failed>: <system reason>".
bool restoreFile(vObject& status);
