/*
 * Reads a file through a sliding window: buffer_ from at_ to end_ holds the bytes not yet
 * consumed, and read_ counts the file's bytes fetched so far. open() must succeed first; consume()
 * then advances at_, and readOn() refills the window when it runs low. A refill moves bytes within
 * the buffer and may reallocate it, so a view from window() must not be used after consume(),
 * readRest() or rewind().
 */
#include "dataset/importfile.h"

#include "dataset/failurereason.h"
#include "dataset/messagetext.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// The largest file the import reads: far above four tables of any real game.
constexpr int64_t importSizeLimit = int64_t(1) << 30;
// What is read at once: most of the time the window's size.
constexpr size_t blockBytes = size_t(1) << 20;
}

bool ImportFile::open(const std::string& path, std::string& reason)
{
    path_ = path;
    if (!stream_.openRead(path.c_str())) {
        // A missing file leaves reason as the caller passed it, which sets this case apart from a
        // real failure.
        if (stream_.systemError() != ENOENT)
            reason = failureReason(path.c_str(), "cannot be opened", stream_.systemError()).text();
        return false;
    }
    size_ = stream_.size();
    // Within this limit, each count that readOn() reads also fits the uint32_t it is cast to.
    if (size_ > importSizeLimit) {
        reason = path + ": is larger than the import's limit of " + groupedNumber(uint64_t(importSizeLimit)) + " bytes";
        return false;
    }
    if (size_ < 0) {
        reason = failureReason(path.c_str(), "cannot be read", stream_.systemError()).text();
        return false;
    }
    if (!readOn(blockBytes)) {
        reason = reason_;
        return false;
    }
    return true;
}

bool ImportFile::consume(size_t bytes)
{
    at_ += std::min(bytes, end_ - at_);
    // With 1,048,576 bytes held, consuming 1,000,000 leaves 48,576, fewer than ahead's 65,536, so
    // more is read unless the file has ended.
    return end_ - at_ >= ahead || atEnd() || readOn(blockBytes);
}

bool ImportFile::readRest()
{
    return atEnd() || readOn(end_ - at_ + size_t(size_ - read_));
}

bool ImportFile::rewind()
{
    at_ = 0;
    end_ = 0;
    read_ = 0;
    if (stream_.seek(0, 0) != 0) {
        reason_ = failureReason(path_.c_str(), "cannot be read", stream_.systemError()).text();
        return false;
    }
    return readOn(blockBytes);
}

bool ImportFile::readOn(size_t bytes)
{
    if (at_ > 0) {
        // The two ranges can overlap, which memcpy would not allow.
        std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
        end_ -= at_;
        at_ = 0;
    }
    const size_t wanted = std::min(bytes, end_ + size_t(size_ - read_));
    if (buffer_.size() < wanted)
        buffer_.resize(wanted);
    // The buffer does not shrink, so after readRest() a later fill may read more than bytes asks
    // for.
    const size_t count = std::min(buffer_.size() - end_, size_t(size_ - read_));
    if (count > 0 && !stream_.readExact(buffer_.data() + end_, uint32_t(count))) {
        reason_ = failureReason(path_.c_str(), "cannot be read", stream_.systemError()).text();
        return false;
    }
    end_ += count;
    read_ += int64_t(count);
    return true;
}
