// MemoryStream: a stream that reads a block of memory and collects what is written.
#pragma once

#include "vLib/vstream.h"

#include <cstring>
#include <string>

class MemoryStream : public vStream {
public:
    MemoryStream(const void* data, size_t size)
        : vStream(4096), data_(static_cast<const char*>(data)), size_(size)
    {
    }
    MemoryStream() : MemoryStream(nullptr, 0) {}
    ~MemoryStream() override { close(); }

    bool fill() override
    {
        // Hands over what is left, one buffer at most: with a 4096-byte buffer, 10000 bytes arrive
        // as 4096, 4096 and 1808.
        const size_t n = size_ - offset_ < bufferSize_ ? size_ - offset_ : bufferSize_;
        // A stream made only for writing has a null block, which memcpy must not be given even for
        // zero bytes.
        if (n > 0)
            std::memcpy(buffer_, data_ + offset_, n);
        offset_ += n;
        bufferFill_ = int32_t(n);
        bufferPos_ = 0;
        // A short last piece is still a success; the end-of-file error comes only with the call
        // that finds nothing left.
        check(n != 0, erEndOfFile, nullptr, 0);
        return !hasError();
    }
    int64_t size() override { return int64_t(size_); }
    bool flush(int32_t needed) override
    {
        vStream::flush(needed);
        // Takes the bytes up to the write position, then empties the buffer so that the next flush
        // does not append them again.
        written_.append(buffer_, size_t(bufferPos_));
        emptyBuffer();
        return !hasError();
    }

    const std::string& written() const { return written_; }

private:
    const char* data_;
    size_t size_;
    size_t offset_ = 0;
    std::string written_;
};
