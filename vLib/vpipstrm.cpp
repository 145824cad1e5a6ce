/*
 * Passes stream calls to the inner stream and, after a transfer or seek, moves any error found
 * there onto the pipe, so callers need to look only at the pipe. If the pipe already holds an
 * error, the inner stream keeps its own. Without an inner stream, reads, writes and flushes record
 * an error, while seek, tell and size just return -1 or 0.
 */
#include "vLib/vpipstrm.h"

#include <cstring>

vPipeStream::vPipeStream(vStream* inner) : vStream(0), inner_(inner)
{
    if (inner_)
        takeError(*inner_);
}

vStream* vPipeStream::checkedInner(uint32_t failureCode)
{
    vStream* pipe = inner_;
    if (!vASSERT(pipe!=NULL) && failureCode != 0)
        check(false, failureCode, nullptr, 0);
    return pipe;
}

// The pipe deletes itself, so it must have been created with new and must not be touched after
// this call.
void vPipeStream::release()
{
    if (inner_)
        inner_->seek(0, 1);
    inner_ = nullptr;
    delete this;
}

uint32_t vPipeStream::readSome(void* buffer, uint32_t n)
{
    vStream* pipe = checkedInner(erRead);
    if (!pipe) {
        // The buffer is zeroed so that a caller ignoring the count of 0 does not use uninitialized
        // bytes.
        if (n > 0)
            std::memset(buffer, 0, n);
        return 0;
    }
    const uint32_t r = pipe->readSome(buffer, n);
    takeError(*pipe);
    return r;
}

void vPipeStream::unreadByte(char c)
{
    if (vStream* pipe = checkedInner(0))
        pipe->unreadByte(c);
}

int64_t vPipeStream::seek(int64_t offset, int origin)
{
    resetFilter();
    if (!inner_)
        return -1;
    const int64_t r = inner_->seek(offset, origin);
    // A successful seek ends an end of file or a read or write failure on the pipe as it
    // does on the inner stream; without this a pipe could never read a file again.
    if (r >= 0)
        check(true, erSeek, nullptr, 0);
    takeError(*inner_);
    return hasError() ? -1 : r;
}

int64_t vPipeStream::tell() const
{
    const vStream* pipe = inner_;
    if (!vASSERT(pipe!=NULL))
        return -1;
    const int64_t r = pipe->tell();
    return r < 0 ? -1 : r;
}

int64_t vPipeStream::size()
{
    return inner_ ? inner_->size() : 0;
}

bool vPipeStream::flush(int32_t needed)
{
    vStream::flush(needed);
    vStream* pipe = checkedInner(erWrite);
    if (!pipe)
        return false;
    const bool r = pipe->flush(needed);
    takeError(*pipe);
    return r;
}

bool vPipeStream::writeBytes(const void* source, uint32_t n)
{
    vStream* pipe = checkedInner(erWrite);
    if (!pipe)
        return false;
    const bool r = pipe->writeBytes(source, n);
    takeError(*pipe);
    return r;
}

bool vPipeStream::close()
{
    const bool own = vStream::close();
    return inner_ ? inner_->close() : own;
}

void vPipeStream::resetFilter()
{
    emptyBuffer();
}
