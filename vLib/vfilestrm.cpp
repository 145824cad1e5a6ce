#include "vLib/vfilestrm.h"

vFileStream::vFileStream(int descriptor, uint32_t bufferSize)
    : vStream(bufferSize), descriptor_(descriptor)
{
}

vFileStream::~vFileStream()
{
    close();
}

bool vFileStream::checkDevice(bool condition, uint32_t code, const char* text)
{
    if (!condition)
        systemError_ = vPlatform::lastError();
    return check(condition, code, text, 0);
}

bool vFileStream::open(const char* name, uint32_t mode, uint32_t permission)
{
    close();
    systemError_ = 0;
    notWrittenBack_ = 0;
    hashes_ = false;
    // An appending write goes to the end, wherever the position is.
    device_ = (mode & vPlatform::modeAppend) ? -1 : 0;
    fileName_ = name;
    fileName_.makeAbsolute();
    const bool creatingNew = (mode & vPlatform::modeCreate) && (mode & vPlatform::modeExclusive);
    if (!creatingNew && (mode & (vPlatform::modeWriteOnly | vPlatform::modeReadWrite | vPlatform::modeAppend))) {
        // A read-only file becomes writable for its owner only; a failure shows at the open.
        // An exclusive create opens nothing that exists, so nothing at its name (a link
        // planted there) is touched.
        vPlatform::addOwnerWrite(fileName_.text());
    }
    descriptor_ = vPlatform::openFile(fileName_.text(), mode | vPlatform::modeBinary, permission);
    return checkDevice(descriptor_ != -1, erOpen, fileName_.text());
}

void vFileStream::hashContent()
{
    hash_ = vContentHash();
    hashes_ = device_ >= 0;
    hashEnd_ = device_;
}

void vFileStream::moved(const void* bytes, int64_t n)
{
    if (hashes_ && device_ == hashEnd_) {
        hash_.add(bytes, size_t(n));
        hashEnd_ += n;
    } else {
        hashes_ = false;
    }
    if (device_ >= 0)
        device_ += n;
}

int64_t vFileStream::rawSeek(int64_t offset, int origin)
{
    const int64_t r = vPlatform::seekFile(descriptor_, offset, origin);
    device_ = r;
    if (r < 0)
        systemError_ = vPlatform::lastError();
    check(r >= 0, erSeek, nullptr, int32_t(offset));
    return r;
}

bool vFileStream::fill()
{
    const int64_t n = vPlatform::readFile(descriptor_, buffer_, bufferSize_);
    bufferFill_ = n > 0 ? int32_t(n) : 0;
    if (n > 0)
        moved(buffer_, n);
    else if (n < 0)
        hashes_ = false;
    checkDevice(n >= 0, erRead, fileName_.text());
    bufferPos_ = 0;
    check(bufferFill_ != 0, erEndOfFile, fileName_.text(), 0);
    return !hasError();
}

bool vFileStream::flush(int32_t needed)
{
    if (!dirty_) {
        // Only bytes read ahead are in the buffer: none is written; the device goes back
        // to the logical position, where the next read or write belongs.
        if (bufferFill_ != bufferPos_)
            rawSeek(position_, 0);
        flags_ &= ~uint32_t(flagPositioned);
        emptyBuffer();
        return !hasError();
    }
    vStream::flush(needed);
    const size_t pending = size_t(bufferPos_);
    const bool written =
        pending == 0 || vPlatform::writeFile(descriptor_, buffer_, pending) == int64_t(pending);
    checkDevice(written, erWrite, fileName_.text());
    if (written) {
        moved(buffer_, int64_t(pending));
    } else {
        hashes_ = false;
        device_ = -1;
    }
    notWrittenBack_ += int64_t(pending);
    if (written && writebackStep_ > 0 && notWrittenBack_ >= writebackStep_) {
        vPlatform::startWriteback(descriptor_);
        notWrittenBack_ = 0;
    }
    emptyBuffer();
    return !hasError();
}

bool vFileStream::close()
{
    bool r = vStream::close();
    if (descriptor_ != -1) {
        r = checkDevice(vPlatform::closeFile(descriptor_), erClose, fileName_.text()) && r;
        descriptor_ = -1;
    }
    return r;
}
