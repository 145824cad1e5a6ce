// SafeSave: writes a file's new content to a temporary file beside it and puts it in
// place by rename only when all of it reached the disk, so a failure leaves the old file
// as it was.
#pragma once

#include "vfilestrm.h"

class SafeSave : public vObject {
public:
    // target: the file to replace (absolute). A symbolic link is followed: the file it
    // points to is replaced and the link stays. Nothing is opened yet.
    explicit SafeSave(const char* target);
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    // Abandons an uncommitted temporary file.
    ~SafeSave() override;

    // Creates the temporary file; false with the reason in errorText.
    bool begin();
    // The stream to write the new content to, open after a successful begin.
    vFileStream& stream() { return stream_; }
    // Writes out, syncs and closes the temporary file, gives it the target's permission bits
    // (plus owner write; never setuid, setgid or sticky) and renames it over the target. On failure the temporary file is
    // removed, the target is untouched and errorText holds "<file>: <what failed>: <system
    // reason>".
    bool commit();
    // Closes and removes the temporary file.
    void abandon();

    const vString& target() const { return target_; }

private:
    bool fail(const char* what, int systemError);

    vString target_;
    vString file_; // the file replaced: target_ with its links followed
    vString temporary_;
    vFileStream stream_;
    bool open_ = false;
};
