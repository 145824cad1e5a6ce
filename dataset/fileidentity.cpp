#include "dataset/fileidentity.h"

#include <new>

namespace {
constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;
constexpr size_t chunk = 0x10000;

// FNV-1a of every byte of the open file from its start; false on a read error.
bool hashFile(int descriptor, uint64_t& hash)
{
    if (vPlatform::seekFile(descriptor, 0, 0) != 0)
        return false;
    unsigned char* buffer = new (std::nothrow) unsigned char[chunk];
    if (!buffer)
        return false;
    hash = fnvOffset;
    int64_t got;
    while ((got = vPlatform::readFile(descriptor, buffer, chunk)) > 0)
        for (int64_t i = 0; i < got; ++i)
            hash = (hash ^ buffer[i]) * fnvPrime;
    delete[] buffer;
    return got == 0;
}
}

bool FileIdentity::take(int descriptor)
{
    known_ = vPlatform::fileStamp(descriptor, stamp_) && hashFile(descriptor, hash_);
    return known_;
}

bool FileIdentity::takeOf(const char* path)
{
    known_ = false;
    const int descriptor = vPlatform::openFile(path, 0, 0);
    if (descriptor < 0)
        return false;
    take(descriptor);
    vPlatform::closeFile(descriptor);
    return known_;
}

void FileIdentity::movedTo(const char* path)
{
    vPlatform::FileStamp now;
    if (known_ && vPlatform::pathStamp(path, now) && now.device == stamp_.device && now.file == stamp_.file &&
        now.size == stamp_.size)
        stamp_ = now;
}

bool FileIdentity::changedOnDisk(const char* path)
{
    vPlatform::FileStamp now;
    const bool exists = vPlatform::pathStamp(path, now);
    if (!known_ || !exists)
        return known_ || exists;
    if (now == stamp_)
        return false;
    FileIdentity current;
    if (!current.takeOf(path) || current.hash_ != hash_ || current.stamp_.size != stamp_.size)
        return true;
    stamp_ = current.stamp_;
    return false;
}
