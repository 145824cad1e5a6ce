#include "dataset/safesave.h"

#include "dataset/failurereason.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <random>

namespace {
constexpr uint32_t temporaryMode = vPlatform::modeReadWrite | vPlatform::modeCreate |
                                   vPlatform::modeExclusive;
constexpr uint32_t attempts = 16; // names tried when an earlier one is taken
constexpr uint32_t ownerWrite = 0200;
// The new content goes to the disk while it is written, in steps of this many bytes: the
// sync that ends it then waits for the last step only.
constexpr int64_t writebackStep = 8 << 20;

// A temporary file of process beside file: "<file>.<process, 8 hex digits>-<random, 8 hex
// digits>.tmp". The random part keeps another user from planting something at the name.
void temporaryName(vString& out, const vString& file, uint32_t process)
{
    static std::random_device source;
    format(out, "%s.%08x-%08x.tmp", file.text(), process, uint32_t(source()));
}

// The process of a temporary file's name (the part after "<file name>."), or 0 when the
// name is not one of a temporary file.
uint32_t temporaryProcess(const char* rest)
{
    uint32_t process = 0;
    for (int i = 0; i < 8; ++i, ++rest) {
        const char c = *rest;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return 0;
        process = process * 16 + uint32_t(digit);
    }
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (*rest++ != '-' || !isHex(*rest))
        return 0;
    while (isHex(*rest))
        ++rest;
    return std::strcmp(rest, ".tmp") == 0 ? process : 0;
}
}

SafeSave::SafeSave(const char* target) : target_(target)
{
}

SafeSave::~SafeSave()
{
    abandon();
}

void SafeSave::note(const char* what)
{
    notes_.append(notes_.isEmpty() ? "" : "; ").append(what);
}

bool SafeSave::fail(const char* what, int systemError)
{
    setError(erWrite, failureReason(target_.text(), what, systemError).text(), systemError);
    abandon();
    return false;
}

bool SafeSave::begin()
{
    abandon();
    clearError();
    warning_.clear();
    notes_.clear();
    if (!vPlatform::linksAreTrusted(target_.text())) {
        vString reason;
        format(reason, "%s is a link owned by another user; not replaced", target_.text());
        setError(erWrite, reason.text(), 0);
        return false;
    }
    // A link's target is replaced in place of the link; a missing target is made as named.
    vPlatform::resolvePath(target_.text(), file_);
    removeStaleTemporaryFiles(file_.text());
    // The new content is never readable by more users than the old one, not even before
    // the rename: the file is created with the old one's permission bits (the process's
    // mask may take some away) and then given exactly those.
    uint32_t oldMode = 0;
    const bool replacing = vPlatform::fileMode(file_.text(), oldMode);
    const uint32_t mode = replacing ? (oldMode & 0777) | ownerWrite : 0666;
    // A fresh name beside the file replaced, so that the rename stays on its file system;
    // the exclusive create never follows or reuses a file that is already there.
    for (uint32_t n = 0; n < attempts && !open_; ++n) {
        temporaryName(temporary_, file_, vPlatform::processId());
        if (stream_.open(temporary_.text(), temporaryMode, mode))
            open_ = true;
        else if (!vPlatform::pathExists(temporary_.text()))
            break;
    }
    if (!open_) {
        const int error = stream_.systemError();
        stream_.clearError();
        temporary_.clear();
        return fail("cannot create a temporary file beside it", error);
    }
    stream_.startWritebackEvery(writebackStep);
    // Large writes: a save of a large data set makes a sixteenth of the system calls and
    // takes about a quarter less time than through the stream's usual buffer, which stays
    // where there is no memory for a larger one.
    if (!stream_.setBufferSize(0x100000))
        stream_.clearError();
    if (identifies_)
        stream_.hashContent();
    if (replacing && !vPlatform::setOpenFileMode(stream_.handle(), mode))
        return fail("cannot give the new content the file's permissions", vPlatform::lastError());
    // A file shared through its group stays the group's (and its owner's, where allowed).
    // Where the new file could not have them, or where the file has other names that a
    // rename would part from it, the new content is written into the file itself instead.
    bool ownerKept = true;
    if (replacing)
        vPlatform::setOpenFileOwner(stream_.handle(), file_.text(), ownerKept);
    inPlace_ = replacing && (!ownerKept || vPlatform::linkCount(file_.text()) > 1);
    if (replacing && !(oldMode & ownerWrite))
        note("was read-only: it is now writable for its owner");
    return true;
}

void SafeSave::expectUnchanged(const FileIdentity& identity)
{
    expected_ = identity;
    checksIdentity_ = true;
}

bool SafeSave::commit()
{
    return prepare() && replace();
}

bool SafeSave::prepare()
{
    if (!open_)
        return fail("nothing to save", 0);
    if (stream_.hasError() || !stream_.flush(-1))
        return fail("cannot write the new content", stream_.systemError());
    if (!vPlatform::syncFile(stream_.handle()))
        return fail("cannot sync the new content to the disk", vPlatform::lastError());
    // Hashed as it was written, where the stream followed every byte; read back otherwise.
    if (identifies_)
        written_.takeHashed(stream_.handle(), stream_.contentHash());
    if (!stream_.close())
        return fail("cannot close the new content", stream_.systemError());
    prepared_ = true;
    return true;
}

bool SafeSave::replace()
{
    if (!prepared_)
        return fail("nothing to save", 0);
    if (checksIdentity_ && expected_.changedOnDisk(file_.text())) {
        vString reason;
        format(reason, "%s was changed by another program since it was read; not replaced", target_.text());
        setError(erWrite, reason.text(), 0);
        abandon();
        return false;
    }
    if (inPlace_)
        return writeInPlace();
    if (!vPlatform::replaceFile(temporary_.text(), file_.text()))
        return fail("cannot be replaced with the new content", vPlatform::lastError());
    open_ = false;
    prepared_ = false;
    temporary_.clear();
    written_.movedTo(file_.text());
    return finish();
}

bool SafeSave::writeInPlace()
{
    // The old content goes to a copy beside the file first, on the disk before the file is
    // touched: a save that stops half way leaves it to be put back.
    const vString copy = savingCopyPath(file_.text());
    if (const int error = copyContent(file_.text(), copy.text(), true))
        return fail("cannot keep a copy of its content beside it", error);
    vPlatform::syncFolder(copy.text());
    if (const int error = copyContent(temporary_.text(), file_.text(), false)) {
        if (copyContent(copy.text(), file_.text(), false) == 0)
            vPlatform::removeFile(copy.text());
        return fail("cannot be written in place", error);
    }
    vPlatform::removeFile(copy.text());
    abandon();
    if (identifies_)
        written_.takeOf(file_.text());
    return finish();
}

bool SafeSave::finish()
{
    // The new content is in place; only its name may not yet be on the disk.
    if (!vPlatform::syncFolder(file_.text()))
        warning_ = failureReason(target_.text(), "is saved, but its folder cannot be synced to the disk",
                                 vPlatform::lastError());
    if (!notes_.isEmpty())
        warning_ = (warning_.isEmpty() ? target_ + ": " : warning_ + "; ") + notes_;
    return true;
}

void SafeSave::abandon()
{
    if (!open_)
        return;
    open_ = false;
    prepared_ = false;
    stream_.close();
    vPlatform::removeFile(temporary_.text());
    temporary_.clear();
}

vString savingCopyPath(const char* file)
{
    vString resolved;
    vPlatform::resolvePath(file, resolved);
    return resolved + ".saving";
}

int copyContent(const char* from, const char* to, bool create)
{
    vFileStream source;
    vFileStream target;
    if (!source.openRead(from))
        return source.systemError();
    const uint32_t mode = vPlatform::modeReadWrite | (create ? vPlatform::modeCreate | vPlatform::modeExclusive : 0);
    if (!target.open(to, mode, 0600))
        return target.systemError();
    if (!target.copyFrom(source, -1) || !target.flush(-1))
        return target.systemError() ? target.systemError() : source.systemError() ? source.systemError() : EIO;
    // Written over an older content, the file ends where the new one does.
    if (!vPlatform::truncateFile(target.handle(), target.tell()) || !vPlatform::syncFile(target.handle()))
        return vPlatform::lastError();
    return target.close() ? 0 : target.systemError();
}

bool putBackSavingCopy(const char* file, vObject& status)
{
    const vString copy = savingCopyPath(file);
    if (const int error = copyContent(copy.text(), file, false)) {
        status.setError(erWrite, failureReason(file, "cannot be given back its content from before the save", error).text(),
                        error);
        return false;
    }
    vPlatform::removeFile(copy.text());
    status.clearError();
    return true;
}

void removeStaleTemporaryFiles(const char* target)
{
    vString file;
    vPlatform::resolvePath(target, file);
    vString folder;
    vString name;
    file.directoryPart(folder);
    file.namePart(name);
    const vString prefix = name + '.';
    vPlatform::DirectoryScan* scan = vPlatform::openDirectory(folder.isEmpty() ? "." : folder.text());
    vObjectArray stale;
    vString entry;
    bool isDirectory = false;
    while (vPlatform::nextDirectoryEntry(scan, entry, isDirectory)) {
        if (isDirectory || std::strncmp(entry.text(), prefix.text(), prefix.length()) != 0)
            continue;
        const uint32_t process = temporaryProcess(entry.text() + prefix.length());
        if (process != 0 && process != vPlatform::processId() && !vPlatform::processRuns(process))
            if (vString* path = new (std::nothrow) vString(folder + entry); path && !stale.add(path))
                delete path;
    }
    vPlatform::closeDirectory(scan);
    // Nothing is removed while the folder is being listed.
    for (uint32_t i = 0; i < stale.count(); ++i)
        vPlatform::removeFile(static_cast<const vString*>(stale.item(i))->text());
}
