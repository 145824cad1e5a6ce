/*
 * Holds at most one platform lock per object, with -1 for none, and words a failed attempt as a
 * reason.
 */
#include "dataset/writerlock.h"

#include "dataset/failurereason.h"
#include "vLib/vplatform.h"

bool WriterLock::acquire(const char* file, uint32_t wait)
{
    // A lock already held goes first, so a failed acquire leaves none held.
    release();
    reason_.clear();
    lock_ = vPlatform::lockForWriting(file, wait);
    if (lock_ != -1)
        return true;
    const int error = vPlatform::lastError();
    if (error == vPlatform::errorLocked)
        format(reason_, "%s is being written by another program", file);
    else
        reason_ = failureReason(file, "cannot be locked for writing", error);
    return false;
}

void WriterLock::release()
{
    vPlatform::unlockForWriting(lock_);
    lock_ = -1;
}
