/*
 * Refills the reader when fetch cannot serve a request from the bytes read ahead: by one exact
 * read without a buffer, otherwise by reading on behind the unfetched rest.
 */
#include "dataset/recordbytes.h"

FieldReader::FieldReader(vStream& stream, uint32_t readAhead, int64_t size) : FieldReader(stream)
{
    size_ = size;
    ahead_ = static_cast<unsigned char*>(allocMemory(readAhead));
    capacity_ = ahead_ ? readAhead : 0;
}

FieldReader::~FieldReader()
{
    freeMemory(ahead_);
}

bool FieldReader::fetchMore(uint32_t n)
{
    if (!ahead_) {
        bytes_ = exact_;
        return stream_.readExact(exact_, n);
    }
    // The rest moves to the front, then reads fill the buffer behind it.
    const uint32_t rest = end_ - next_;
    std::memmove(ahead_, ahead_ + next_, rest);
    // Added before next_ is cleared, so that position() stays the same across the move.
    taken_ += next_;
    next_ = 0;
    end_ = rest;
    while (end_ < n) {
        const uint32_t got = stream_.readSome(ahead_ + end_, capacity_ - end_);
        if (got == 0 || stream_.hasError()) {
            // The bytes that remained count as fetched.
            next_ = end_;
            return false;
        }
        end_ += got;
    }
    bytes_ = ahead_;
    next_ = n;
    return true;
}
