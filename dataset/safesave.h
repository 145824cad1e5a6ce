// SafeSave: writes a file's new content to a temporary file beside it and puts it in
// place by rename only when all of it reached the disk, so a failure leaves the old file
// as it was.
#pragma once

#include "dataset/fileidentity.h"

#include "vLib/vfilestrm.h"

class SafeSave : public vObject {
public:
    // target: the file to replace (absolute). A symbolic link is followed, when it belongs to
    // the running user or to the owner of its folder: the file it points to is replaced and the
    // link stays. Nothing is opened yet.
    explicit SafeSave(const char* target);
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    // Abandons an uncommitted temporary file.
    ~SafeSave() override;

    // Removes the stale temporary files beside the file (removeStaleTemporaryFiles), then
    // creates the temporary file "<file>.<process>-<random>.tmp" exclusively (nothing at that
    // name is opened or followed) with the file's permission bits (plus owner write; never
    // setuid, setgid or sticky) from the start, and its owner and group where the system lets
    // the user give them; false with the reason in errorText when it cannot be made or cannot
    // be given those bits. A target that is a link another user planted is refused with
    // "<file> is a link owned by another user; not replaced".
    bool begin();
    // The stream to write the new content to, open after a successful begin.
    vFileStream& stream() { return stream_; }
    // The target must still be what identity knows when it is replaced: replace checks it just
    // before the rename and refuses with "<file> was changed by another program since it was
    // read; not replaced" otherwise. Not called: no check.
    void expectUnchanged(const FileIdentity& identity);
    // Asks prepare to take the new content's identity (written), for a caller that checks later
    // whether another program has changed the file. Asked before begin, the content is hashed
    // as it is written; asked later, prepare reads the whole new content back.
    void identifyWritten() { identifies_ = true; }
    // prepare, then replace.
    bool commit();
    // Writes out, syncs and closes the temporary file, which then holds the whole new content,
    // and takes its identity (written) where identifyWritten asked for it. On failure the temporary file is removed, the target is
    // untouched and errorText holds "<file>: <what failed>: <system reason>".
    bool prepare();
    // Renames the prepared temporary file over the target; on failure as prepare. When the
    // folder cannot be synced after the rename the save has happened, and warning says so. A
    // file with other names (hard links), or whose owner and group the new file could not be
    // given, is written in place instead, so that its names and owner stay; on a failure there
    // its old content is put back from the copy.
    bool replace();
    // What the new content is, after a successful prepare where identifyWritten asked for it
    // (nothing known otherwise).
    const FileIdentity& written() const { return written_; }
    // What the user should know after the last commit: why it may not last a crash, an owner
    // or group that could not be kept, a read-only file made writable ("" when nothing).
    const char* warning() const { return warning_.text(); }
    // Closes and removes the temporary file.
    void abandon();

    const vString& target() const { return target_; }

private:
    bool fail(const char* what, int systemError);
    // Writes the prepared content into the file itself, after a synced copy of its old content
    // beside it (savingCopyPath), removed once the file holds the new content.
    bool writeInPlace();
    // What follows a successful replace: the folder synced, the warning made.
    bool finish();
    // Adds what to the notes that the warning gives after a success.
    void note(const char* what);

    vString target_;
    vString file_; // the file replaced: target_ with its links followed
    vString temporary_;
    vString warning_;
    vString notes_;
    vFileStream stream_;
    FileIdentity expected_;
    FileIdentity written_;
    bool checksIdentity_ = false;
    bool identifies_ = false;
    bool open_ = false;
    bool prepared_ = false;
    bool inPlace_ = false;
};

// The copy of file's old content that a save writing into the file itself keeps beside it
// while it writes: "<file>.saving" (links followed). Left there, a save stopped half way.
vString savingCopyPath(const char* file);
// Copies all of from over to (made exclusively when create, readable by its owner only),
// ending to where from ends, and syncs it; 0, or the system's error number.
int copyContent(const char* from, const char* to, bool create);
// Gives file back the content of its saving copy and removes the copy; false with the reason
// in status ("<file>: cannot be given back its content from before the save: <reason>").
bool putBackSavingCopy(const char* file, vObject& status);

// Removes the temporary files that saves of target left beside it in processes that no
// longer run (a save that was killed); those of running processes stay.
void removeStaleTemporaryFiles(const char* target);
