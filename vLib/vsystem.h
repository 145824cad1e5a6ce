// System services: the temporary folder, the running process, deletion of files and
// directory trees, and the scratch directory of the running process.
#pragma once

#include "vLib/vstring.h"

// The directory for temporary files, ending with a separator; never fails.
vString tempPath();
uint32_t processId();
// Each true when the file (or the empty directory) is gone.
bool removeFile(const char* path);
bool removeDirectory(const char* path);
// Deletes the directory with everything below it; true when the directory itself is gone.
// A symbolic link is never followed, not even one swapped in for a directory of the tree
// while it is removed: one inside the tree is removed itself, and a path that is a link is
// not a directory to remove.
bool removeTree(const char* path);
// Deletes every file of the pattern's directory whose name matches its name part, as far
// as it can; always true.
bool removeFiles(const char* pattern);

// The scratch directory of the running process: tempPath() and the process identifier in
// eight upper-case hexadecimal digits, or where that name is taken the first of the names
// with "-1" to "-99" after it that is free. The library's one instance is built before main:
// it removes the scratch directories of processes that no longer run and makes its own (an
// exclusive create: a directory that was there already is never used), with access for the
// owner only and the file markerName in it. At normal exit it removes its own and sweeps
// again. The sweep removes only real directories owned by the running user, of a name a
// process makes, that hold markerName (a regular file, not a link).
class vProcessTempDir : public vString {
public:
    static constexpr const char* markerName = ".lumeditor-scratch";

    vProcessTempDir();
    vProcessTempDir(const vProcessTempDir&) = delete;
    vProcessTempDir& operator=(const vProcessTempDir&) = delete;
    ~vProcessTempDir() override;

private:
    void sweepStale();
};

// The instance whose scratch directory exists, or none (before it is built, after it is
// taken down, or when no directory of this process's own could be had).
const vProcessTempDir* processTempDir();
