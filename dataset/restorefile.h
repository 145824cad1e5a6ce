// restoreFile: puts the data file's backup back in its place, atomically.
#pragma once

#include "vLib/vobject.h"

// Copies backupFilePath() over dataFilePath() through a temporary file beside the data file
// that is synced and renamed over it. On any failure the data file is untouched, false is
// returned and status holds "<file>: <what failed>: <system reason>", naming the backup when
// it could not be read and the data file when its new content could not be written beside
// it. warning receives what may be wrong after a success ("" when nothing is).
bool restoreFile(vObject& status, vString& warning);
