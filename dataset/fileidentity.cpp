#include "dataset/fileidentity.h"

#include <cstring>
#include <new>

namespace {
constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;
constexpr size_t chunk = 0x10000;
constexpr size_t lanes = 4;

// Fills buffer from the file as far as it goes; the bytes read, or -1 on a read error.
int64_t readChunk(int descriptor, unsigned char* buffer)
{
    size_t filled = 0;
    while (filled < chunk) {
        const int64_t got = vPlatform::readFile(descriptor, buffer + filled, chunk - filled);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += size_t(got);
    }
    return int64_t(filled);
}

// FNV-1a's steps over every byte of the open file from its start, taken a 64-bit word at a
// time in four lanes side by side, so that a data file of a hundred megabytes is hashed about
// as fast as it is read; a changed byte changes its lane, as in FNV-1a. False on a read error.
bool hashFile(int descriptor, uint64_t& hash)
{
    if (vPlatform::seekFile(descriptor, 0, 0) != 0)
        return false;
    unsigned char* buffer = new (std::nothrow) unsigned char[chunk];
    if (!buffer)
        return false;
    uint64_t lane[lanes];
    for (size_t l = 0; l < lanes; ++l)
        lane[l] = fnvOffset + l;
    uint64_t size = 0;
    int64_t got;
    // Every chunk but the last is whole, so the lanes see the same words however the reads fall.
    while ((got = readChunk(descriptor, buffer)) > 0) {
        const size_t n = size_t(got);
        size_t i = 0;
        for (; i + lanes * 8 <= n; i += lanes * 8) {
            for (size_t l = 0; l < lanes; ++l) {
                uint64_t word;
                std::memcpy(&word, buffer + i + 8 * l, 8);
                lane[l] = (lane[l] ^ word) * fnvPrime;
            }
        }
        for (; i < n; ++i)
            lane[0] = (lane[0] ^ buffer[i]) * fnvPrime;
        size += n;
    }
    delete[] buffer;
    hash = size;
    for (const uint64_t value : lane)
        hash = (hash ^ value) * fnvPrime;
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
