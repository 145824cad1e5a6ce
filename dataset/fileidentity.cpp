/*
 * Identifies a file by its stamp and a hash of its content, so that a later change can be noticed.
 * The take functions end in takeFrom, which sets both; changedOnDisk compares the stamp first and
 * reads the content only when the stamp differs.
 */
#include "dataset/fileidentity.h"

#include "vLib/vcontenthash.h"

#include <new>

namespace {
constexpr size_t chunk = 0x10000;

// Adds the bytes from the descriptor's position to the end to content; false on a read error.
bool hashRest(int descriptor, vContentHash& content)
{
    unsigned char* buffer = new (std::nothrow) unsigned char[chunk];
    if (!buffer)
        return false;
    int64_t got;
    while ((got = vPlatform::readFile(descriptor, buffer, chunk)) > 0)
        content.add(buffer, size_t(got));
    delete[] buffer;
    return got == 0;
}
}

// content is a copy, so the caller's hash stays as it was. The sizes differ if the file grew or
// shrank while it was hashed, and the identity is then not known.
bool FileIdentity::takeFrom(int descriptor, vContentHash content)
{
    const bool whole =
        hashRest(descriptor, content) && vPlatform::fileStamp(descriptor, stamp_) && stamp_.size == content.size();
    hash_ = content.value();
    return whole;
}

bool FileIdentity::take(int descriptor)
{
    known_ = vPlatform::seekFile(descriptor, 0, 0) == 0 && takeFrom(descriptor, vContentHash());
    return known_;
}

bool FileIdentity::takeHashed(int descriptor, const vContentHash* content)
{
    // Continuing a hash is right only where it stopped: after 100 hashed bytes the descriptor must
    // stand at 100, or the whole file is hashed again.
    if (!content || vPlatform::seekFile(descriptor, 0, 1) != int64_t(content->size()))
        return take(descriptor);
    known_ = takeFrom(descriptor, *content);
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
    // The new stamp is adopted only for the same file on the same device with its size unchanged.
    if (known_ && vPlatform::pathStamp(path, now) && now.device == stamp_.device && now.file == stamp_.file &&
        now.size == stamp_.size)
        stamp_ = now;
}

bool FileIdentity::changedOnDisk(const char* path)
{
    vPlatform::FileStamp now;
    const bool exists = vPlatform::pathStamp(path, now);
    // An unknown identity counts as unchanged only while there is no file.
    if (!known_ || !exists)
        return known_ || exists;
    if (now == stamp_)
        return false;
    FileIdentity current;
    if (!current.takeOf(path) || current.hash_ != hash_ || current.stamp_.size != stamp_.size)
        return true;
    // Same content under a new stamp: keeping that stamp spares the next check the hashing.
    stamp_ = current.stamp_;
    return false;
}
