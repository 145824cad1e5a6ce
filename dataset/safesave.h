// SafeSave: writes a file's new content to a temporary file beside it and puts it in
// place by rename only when all of it reached the disk, so a failure leaves the old file
// as it was.
#pragma once

#include "vLib/vfilestrm.h"

class SafeSave : public vObject {
public:
    // target: the file to replace (absolute). A symbolic link is followed: the file it
    // points to is replaced and the link stays. Nothing is opened yet.
    explicit SafeSave(const char* target);
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    // Abandons an uncommitted temporary file.
    ~SafeSave() override;

    // Removes the stale temporary files beside the file (removeStaleTemporaryFiles), then
    // creates the temporary file with the file's permission bits (plus owner write; never
    // setuid, setgid or sticky) from the start; false with the reason in errorText when it
    // cannot be made or cannot be given those bits.
    bool begin();
    // The stream to write the new content to, open after a successful begin.
    vFileStream& stream() { return stream_; }
    // Writes out, syncs and closes the temporary file and renames it over the target. On
    // failure the temporary file is removed, the target is untouched and errorText holds
    // "<file>: <what failed>: <system reason>". When the folder cannot be synced after the
    // rename the save has happened, and warning says so.
    bool commit();
    // Why the last commit may not last a crash ("" when nothing is wrong).
    const char* warning() const { return warning_.text(); }
    // Closes and removes the temporary file.
    void abandon();

    const vString& target() const { return target_; }

private:
    bool fail(const char* what, int systemError);

    vString target_;
    vString file_; // the file replaced: target_ with its links followed
    vString temporary_;
    vString warning_;
    vFileStream stream_;
    bool open_ = false;
};

// Removes the temporary files that saves of target left beside it in processes that no
// longer run (a save that was killed); those of running processes stay.
void removeStaleTemporaryFiles(const char* target);
