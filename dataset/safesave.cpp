#include "safesave.h"

#include "failurereason.h"

namespace {
constexpr uint32_t temporaryMode = vPlatform::modeReadWrite | vPlatform::modeCreate |
                                   vPlatform::modeExclusive;
constexpr uint32_t attempts = 16; // names tried when an earlier one is taken
}

SafeSave::SafeSave(const char* target) : target_(target)
{
}

SafeSave::~SafeSave()
{
    abandon();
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
    // A link's target is replaced in place of the link; a missing target is made as named.
    vPlatform::resolvePath(target_.text(), file_);
    // A fresh name beside the file replaced, so that the rename stays on its file system;
    // the exclusive create never follows or reuses a file that is already there.
    for (uint32_t n = 0; n < attempts; ++n) {
        format(temporary_, "%s.%08x-%u.tmp", file_.text(), vPlatform::processId(), n);
        if (stream_.open(temporary_.text(), temporaryMode)) {
            open_ = true;
            return true;
        }
        if (!vPlatform::pathExists(temporary_.text()))
            break;
    }
    const int error = stream_.systemError();
    stream_.clearError();
    temporary_.clear();
    return fail("cannot create a temporary file beside it", error);
}

bool SafeSave::commit()
{
    if (!open_)
        return fail("nothing to save", 0);
    if (stream_.hasError() || !stream_.flush(-1))
        return fail("cannot write the new content", stream_.systemError());
    if (!vPlatform::syncFile(stream_.handle()))
        return fail("cannot sync the new content to the disk", vPlatform::lastError());
    if (!stream_.close())
        return fail("cannot close the new content", stream_.systemError());
    // Only the permission bits carry over: a new file never becomes setuid or setgid.
    uint32_t mode = 0;
    if (vPlatform::fileMode(file_.text(), mode))
        vPlatform::setFileMode(temporary_.text(), mode & 0777);
    vPlatform::addOwnerWrite(temporary_.text());
    if (!vPlatform::replaceFile(temporary_.text(), file_.text()))
        return fail("cannot be replaced with the new content", vPlatform::lastError());
    open_ = false;
    temporary_.clear();
    return true;
}

void SafeSave::abandon()
{
    if (!open_)
        return;
    open_ = false;
    stream_.close();
    vPlatform::removeFile(temporary_.text());
    temporary_.clear();
}
