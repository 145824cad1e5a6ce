/*
 * Reads, writes and seeks through one buffer, leaving the device itself to fill, flush and
 * rawSeek, for which the versions here are near-empty defaults. The buffer holds either read-ahead
 * or pending writes, the latter marked by dirty_; bufferPos_ is the current place in it,
 * bufferFill_ the end of the read-ahead and position_ the matching place in the stream. Changing
 * from writing to reading or seeking flushes first. An error state stays until it is cleared and
 * stops the transfer loops.
 */
#include "vLib/vstream.h"

#include <cstring>

vStream::vStream(uint32_t bufferSize)
{
    setBufferSize(bufferSize);
}

vStream::~vStream()
{
    // Pending writes are not flushed here, since the derived part that knows the device is already
    // gone; they have to be flushed earlier.
    if (flags_ & flagBuffered)
        freeMemory(buffer_);
}

int64_t vStream::rawSeek(int64_t, int)
{
    return 0;
}

bool vStream::fill()
{
    return true;
}

void vStream::release()
{
    delete this;
}

bool vStream::setBufferSize(uint32_t n)
{
    char* resized = static_cast<char*>(resizeMemory((flags_ & flagBuffered) ? buffer_ : nullptr, n));
    // A null result is a failure only for n > 0, and then the members keep their old values; with
    // n == 0 the stream becomes unbuffered.
    if (n > 0 && !resized) {
        check(false, erInsufMemory, nullptr, int32_t(n));
        return false;
    }
    buffer_ = resized;
    bufferSize_ = resized ? n : 0;
    flags_ = resized ? flags_ | flagBuffered : flags_ & ~uint32_t(flagBuffered);
    return true;
}

// Returns between 1 and n bytes, or 0 for n == 0 or an error; fewer than n is no sign of the end.
uint32_t vStream::readSome(void* buffer, uint32_t n)
{
    if (dirty_)
        flush(-1);
    if (n == 0)
        return 0;
    // Bytes that are not delivered stay zero, which readLine relies on to stop after a failed
    // readByte.
    std::memset(buffer, 0, n);
    const bool buffered = flags_ & flagBuffered;
    if (!buffered) {
        // The caller's memory serves as the buffer for this one call.
        buffer_ = static_cast<char*>(buffer);
        bufferSize_ = n;
        emptyBuffer();
    }
    // Each fill must add bytes or set an error, at the end of the data too, or this loop does not
    // finish. Bytes that arrive together with an error are not handed out.
    while (bufferFill_ - bufferPos_ <= 0 && !hasError())
        fill();
    uint32_t k = 0;
    if (!hasError()) {
        const uint32_t available = uint32_t(bufferFill_ - bufferPos_);
        k = available < n ? available : n;
        if (buffered) {
            std::memcpy(buffer, buffer_ + bufferPos_, k);
            bufferPos_ += int32_t(k);
        }
        position_ += k;
    }
    if (!buffered) {
        buffer_ = nullptr;
        bufferSize_ = 0;
        emptyBuffer();
    }
    return k;
}

bool vStream::readExact(void* buffer, uint32_t n)
{
    char* bytes = static_cast<char*>(buffer);
    // readSome clears what it is asked for: asked for a buffer's worth at a time, a long
    // read clears each byte once.
    const uint32_t chunk = bufferSize_ > 0 ? bufferSize_ : 0x10000;
    while (n > 0) {
        const uint32_t got = readSome(bytes, n < chunk ? n : chunk);
        if (got == 0 || hasError())
            return false;
        bytes += got;
        n -= got;
    }
    return true;
}

bool vStream::writeBytes(const void* source, uint32_t n)
{
    if (hasError())
        return false;
    const char* bytes = static_cast<const char*>(source);
    if (!(flags_ & flagBuffered)) {
        // Without a buffer the caller's bytes go to the device at once.
        buffer_ = const_cast<char*>(bytes);
        bufferSize_ = n;
        // Makes the caller's n bytes look like pending output to flush.
        bufferPos_ = int32_t(n);
        bufferFill_ = 0;
        dirty_ = true;
        const bool written = n == 0 || flush(-1);
        buffer_ = nullptr;
        bufferSize_ = 0;
        emptyBuffer();
        dirty_ = false;
        if (written)
            position_ += n;
        return written && !hasError();
    }
    // A piece of exactly bufferSize_ bytes is not split again, so the recursion is one level deep:
    // with a 4096-byte buffer, 10000 bytes go as 4096, 4096 and 1808.
    while (n > bufferSize_) {
        if (!writeBytes(bytes, bufferSize_))
            return false;
        bytes += bufferSize_;
        n -= bufferSize_;
    }
    while (bufferSize_ - uint32_t(bufferPos_) < n && !hasError())
        flush(int32_t(n - (bufferSize_ - uint32_t(bufferPos_))));
    // A write straight after a read lands inside the read-ahead: the device stands at the
    // end of that data, so the flush must go back and rewrite the buffer in place.
    if (!dirty_ && bufferFill_ > 0)
        flags_ |= flagPositioned;
    dirty_ = true;
    if (hasError())
        return false;
    std::memcpy(buffer_ + bufferPos_, bytes, n);
    bufferPos_ += int32_t(n);
    position_ += n;
    return true;
}

// A target inside the read-ahead only moves bufferPos_. With position_ 100, bufferPos_ 20 and
// bufferFill_ 50, the offsets 80 to 130 are reached that way; a relative 40 goes to the device as
// 10, because it stands at 130. Origin 2 always goes to the device.
int64_t vStream::seek(int64_t offset, int origin)
{
    if (dirty_) {
        flush(-1);
    } else if (flags_ & flagBuffered) {
        const int64_t available = bufferFill_ - bufferPos_;
        if (origin == 1) {
            if ((offset >= 0 && offset <= available) || (offset < 0 && bufferPos_ + offset >= 0)) {
                position_ += offset;
                bufferPos_ += int32_t(offset);
                flags_ |= flagPositioned;
                return position_;
            }
            offset -= available; // the device stands that far ahead of the position
        } else if (origin == 0) {
            if ((offset >= position_ && offset - position_ <= available) ||
                (offset < position_ && position_ - offset <= bufferPos_)) {
                bufferPos_ += int32_t(offset - position_);
                position_ = offset;
                flags_ |= flagPositioned;
                return offset;
            }
        }
    }
    emptyBuffer();
    flags_ &= ~uint32_t(flagPositioned);
    const int64_t r = rawSeek(offset, origin);
    // A negative result is passed on and leaves position_ as it was.
    if (r >= 0)
        position_ = r;
    return r;
}

void vStream::unreadByte(char c)
{
    // The byte is replaced in the buffer only. In the other branch c is not used, and the next
    // read gets what the source holds there.
    if (bufferPos_ > 0 && (flags_ & flagBuffered)) {
        --position_;
        --bufferPos_;
        buffer_[bufferPos_] = c;
    } else {
        seek(-1, 1);
    }
}

bool vStream::hasBufferedInput() const
{
    return bufferFill_ - bufferPos_ > 0;
}

int64_t vStream::tell() const
{
    return position_;
}

int64_t vStream::size()
{
    const int64_t p = tell();
    const int64_t s = seek(0, 2);
    seek(p, 0);
    return s;
}

bool vStream::flush(int32_t)
{
    if (flags_ & flagPositioned) {
        // This is the stream offset of the buffer's first byte: position_ 120 with bufferPos_ 20
        // gives 100.
        rawSeek(position_ - bufferPos_, 0);
        flags_ &= ~uint32_t(flagPositioned);
    }
    dirty_ = false;
    return true;
}

bool vStream::close()
{
    const bool r = !dirty_ || flush(-1);
    emptyBuffer();
    dirty_ = false;
    position_ = 0;
    // The error state is cleared as well, so a failed flush shows only in the result.
    clearError();
    return r;
}

int vStream::handle() const
{
    return 0;
}

bool vStream::readInt32(uint32_t& v)
{
    unsigned char bytes[4];
    const bool ok = readExact(bytes, 4);
    // The low byte comes first whatever the machine's own order: 10 27 00 00 (hex) gives 10000.
    v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
        uint32_t(bytes[3]) << 24;
    return ok;
}

bool vStream::readInt32(int32_t& v)
{
    uint32_t u = 0;
    const bool ok = readInt32(u);
    v = int32_t(u);
    return ok;
}

bool vStream::writeInt32(uint32_t v)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
    return writeBytes(bytes, 4);
}

bool vStream::readByte(char& c)
{
    return readExact(&c, 1);
}

bool vStream::writeByte(char c)
{
    return writeBytes(&c, 1);
}

bool vStream::writeLineEnd()
{
    if (flags_ & flagUnixLines)
        return writeByte('\n');
    return writeBytes("\r\n", 2);
}

void vStream::setUnixLineMode(bool on)
{
    flags_ = on ? flags_ | flagUnixLines : flags_ & ~uint32_t(flagUnixLines);
}

// A line ends at LF, at a zero byte or at an error. Characters read before an error stay in out
// although the result is false.
bool vStream::readLine(vString& out, uint32_t maxLength)
{
    out.clear();
    while (!hasError()) {
        char c = 0;
        readByte(c);
        if (c == 0)
            break;
        if (c == '\n') {
            if (!(flags_ & flagUnixLines)) {
                uint32_t end = out.length();
                // All CRs before the LF go, so "ab\r\r\n" gives "ab"; in Unix line mode they are
                // kept.
                while (end > 0 && out.text()[end - 1] == '\r')
                    --end;
                if (end < out.length())
                    out.removeRange(end, out.length() - 1);
            }
            break;
        }
        out.append(c);
        check(maxLength == 0 || out.length() <= maxLength, erRead, nullptr, 0);
    }
    return !hasError();
}

bool vStream::readString(vString& out, uint32_t maxLength)
{
    out.clear();
    uint32_t length = 0;
    if (!readInt32(length))
        return false;
    // The limit itself is refused here: a maxLength of 256 admits at most 255 bytes.
    if (!check(maxLength == 0 || length < maxLength, erRead, nullptr, int32_t(length)))
        return false;
    // The capacity includes the closing zero; the test for UINT32_MAX keeps length + 1 from
    // wrapping to 0.
    if (length >= out.limit() && (length == UINT32_MAX || !out.setCapacity(length + 1))) {
        check(false, erInsufMemory, nullptr, int32_t(length));
        return false;
    }
    if (readExact(out.items(), length))
        out.setLength(length);
    else
        out.clear();
    return !hasError();
}

bool vStream::writeString(const vString& s)
{
    return writeInt32(s.length()) && writeBytes(s.text(), s.length());
}

// A negative n copies up to the end of source.
bool vStream::copyFrom(vStream& source, int64_t n)
{
    const bool unlimited = n < 0;
    char* chunk = static_cast<char*>(allocMemory(4096));
    if (!chunk) {
        check(false, erInsufMemory, nullptr, 4096);
        return false;
    }
    while (!hasError() && (unlimited || n > 0)) {
        const uint32_t k = unlimited || n > 4096 ? 4096 : uint32_t(n);
        const uint32_t got = source.readSome(chunk, k);
        // The source's error becomes this stream's own, which ends the loop.
        takeError(source);
        if (got > 0)
            writeBytes(chunk, got);
        if (!unlimited)
            n -= got;
    }
    freeMemory(chunk);
    // Reaching the end is the expected finish only without a limit; with one, a source that ends
    // early leaves the error set and the result false.
    if (unlimited && isEndOfFile())
        clearError();
    return !hasError();
}
